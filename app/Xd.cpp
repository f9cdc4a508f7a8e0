/*
 * Runs the X-ray powder profile window. Each edit box writes its number into one of the Ttmin,
 * Ttmax, Omega, Gratio or Pmax/Mmax/Nmax fields and blanks the picture. CALC checks the boxes and
 * then runs XDCalc. XDCalc checks the range and the widths, builds the histogram and the profile,
 * stores them, and draws the profile with its peak list. Imax is the normaliser of the last
 * calculation, while ImaxG is the top of the drawing that ▲, ▼ and Enter in Text5 change through
 * rescale. Profile stays empty until a calculation, so rescaling and the read-out wait for one.
 */
#include "app/Xd.h"

#include <cmath>

#include "app/Main1.h"
#include "app/hourglass.h"
#include "app/pattern_window_steps.h"
#include "app/picture_window_commands.h"
#include "app/profile_window_steps.h"
#include "app/workbench.h"
#include "crystal/number_text.h"
#include "patterns/powder_profile.h"
#include "platform/key_codes.h"

namespace qx {

// Keeps the workbench for the crystal model, its wavelength and the grid planning.
Xd::Xd(Workbench& w) : Form(w.dialogs, "X-ray Powder Diffraction", 12855, 7170), wb(w) {}

void Xd::createControls() {
    make(Label1, {240, 240, 975, 255}).setCaption("2theta.min=");
    // The four range and width boxes pass false, so an emptied box is still read as a number; the
    // P, Q and R boxes below pass true.
    make(Text1, {1200, 240, 615, 270}).onChange = [this] { boxChanged(*Text1, Ttmin, false); };
    make(Label2, {1920, 240, 975, 255}).setCaption("2theta.max=");
    make(Text2, {2880, 240, 975, 270}).onChange = [this] { boxChanged(*Text2, Ttmax, false); };
    make(Label3, {3960, 240, 975, 255}).setCaption("half.width=");
    make(Text3, {4800, 240, 615, 270}).onChange = [this] { boxChanged(*Text3, Omega, false); };
    make(Label4, {5760, 240, 1815, 255}).setCaption("Gaussian Ratio(%)=");
    make(Text4, {7320, 240, 615, 270}).onChange = [this] { boxChanged(*Text4, Gratio, false); };
    make(Command1, {8280, 240, 615, 255}).setCaption("CALC");
    Command1->onClick = [this] { Command1_Click(); };
    make(Command2, {9000, 0, 615, 255}).setCaption("Clear");
    Command2->onClick = [this] { Command2_Click(); };
    make(Command3, {9000, 360, 1215, 255}).setCaption("Save to file");
    Command3->onClick = [this] { Command3_Click(); };
    make(Command4, {9000, 600, 1215, 255}).setCaption("Save Image");
    Command4->onClick = [this] { Command4_Click(); };
    make(Command5, {9000, 840, 1215, 255}).setCaption("Copy");
    Command5->onClick = [this] { Command5_Click(); };
    make(Text5, {120, 840, 1455, 270}).onKeyPress = [this](int& k) { Text5_KeyPress(k); };
    make(Label8, {1680, 840, 255, 255}).setCaption("P=");
    make(Label9, {2640, 840, 255, 255}).setCaption("Q=");
    make(Label10, {3600, 840, 255, 255}).setCaption("R=");
    make(Text6, {1920, 840, 615, 270}).onChange = [this] { boxChanged(*Text6, Pmax, true); };
    make(Text7, {2880, 840, 615, 270}).onChange = [this] { boxChanged(*Text7, Mmax, true); };
    make(Text8, {3840, 840, 615, 270}).onChange = [this] { boxChanged(*Text8, Nmax, true); };
    make(ProgressBar1, {4800, 840, 1935, 255});
    make(Label12, {7320, 840, 1095, 255});
    make(Command6, {720, 1320, 375, 255}).setCaption("\u25B2");
    Command6->onClick = [this] { Command6_Click(); };
    make(Command7, {720, 1560, 375, 225}).setCaption("\u25BC");
    Command7->onClick = [this] { Command7_Click(); };
    make(Label5, {0, 2520, 1215, 255});
    make(Label6, {0, 2880, 1215, 255});
    make(Label7, {0, 3240, 1215, 255});
    auto& pic = make(Picture1, {1200, 1320, 9015, 5655});
    pic.setBackColor(kWhite);
    pic.onMouseDown = [this](int b, int s, double x, double y) { Picture1_MouseDown(b, s, x, y); };
    // Its lines run to 22 characters: a smaller font, and room for them
    // beside a scroll bar, keep the intensity column in view.
    make(List1, {10440, 1320, 2295, 5280}).setFontSize(7);
    make(CommonDialog1);
}

void Xd::Form_Load() {
    // The curve belongs to the picture's image: it is saved, printed and
    // survives being covered.
    Picture1->setPersistentDrawing(true);
    // With the profile emptied, rescale and a click on the picture do nothing until CALC has run.
    Profile.clear();
}

void Xd::boxChanged(ui::TextBox& box, Real& value, bool keepWhenEmpty) {
    const std::string text = box.text();
    // Every edit blanks the picture, so a curve never stands beside settings it was not drawn
    // with; for the cell counts an emptied box keeps the last count.
    if (!(keepWhenEmpty && text.empty())) value = leadingNumber(text);
    Picture1->clear();
}

void Xd::Command1_Click() {
    requireBoxNumbers({{*Text1, "2theta.min="},
                       {*Text2, "2theta.max="},
                       {*Text3, "half.width="},
                       {*Text4, "Gaussian Ratio(%)="},
                       {*Text6, "P="},
                       {*Text7, "Q="},
                       {*Text8, "R="}});
    XDCalc();
}

void Xd::XDCalc() {
    // The profile runs from 2-theta min to max; beyond 0..180 there is no
    // Bragg angle, and a range of width 0 has no scale.
    const double ttmin = Ttmin, ttmax = Ttmax == 0 ? 60.0 : static_cast<double>(Ttmax);
    if (!(ttmin >= 0 && ttmin <= 180 && ttmax >= 0 && ttmax <= 180) || ttmin == ttmax) {
        msgBox("The 2-theta range " + plainText(Real(ttmin)) + " to " + plainText(Real(ttmax)) +
               " cannot be drawn: 2theta.min= and 2theta.max= must lie between 0 and 180 degrees and differ.");
        return;
    }
    const std::optional<DstarGrid> planned = planShownGrid(*this, *Label12, wb.model, Pmax, Mmax, Nmax, kPowderHist);
    // Without a planned grid, nothing is shown or stored.
    if (!planned) return;
    const DstarGrid& grid = *planned;

    // The boxes are written back with the values the calculation uses, so 0 in 2theta.max= becomes
    // 60 and 0 in half.width= becomes 0.1.
    Text1->setText(plainText(Ttmin));
    if (Ttmax == 0) Ttmax = 60;
    Text2->setText(plainText(Ttmax));
    if (Omega == 0) Omega = 0.1;
    Text3->setText(plainText(Omega));
    Text4->setText(plainText(Gratio));
    showCellCounts(*Text6, *Text7, *Text8, Pmax, Mmax, Nmax);
    if (!halfWidthAccepted(*this, Omega)) return;
    // The Lorentzian share is 100 minus the Gaussian one: both lie in 0..100.
    if (!(Gratio >= 0.0 && Gratio <= 100.0)) {
        msgBox("\"Gaussian Ratio(%)\" " + plainText(Gratio) +
               " lies outside 0 to 100: enter the Gaussian share of the peak in percent (the Lorentzian share is "
               "the rest).");
        return;
    }

    // The busy cursor lasts until XDCalc returns, on every path out.
    const Hourglass busy(*this);
    const PowderSettings settings{Ttmin, Ttmax, Omega, Gratio, wb.model.Rambda};
    PowderProfileResult result;
    // The callback receives the bins and a progress function, then fills result through the
    // captured reference; the histogram itself comes back as the return value.
    std::vector<float> hist = buildHistAndProfile(
        *this, *ProgressBar1, 1, grid, wb, Pmax, Mmax, Nmax,
        [&](const std::vector<float>& bins, const std::function<void(int)>& progress) {
            result = buildPowderProfile(settings, grid, bins, progress);
        });
    if (!isLoaded()) return;  // closed while it ran

    DstarHist = std::move(hist);
    NHist = grid.NHist;
    Profile = std::move(result.Profile);
    Imax = result.Imax;
    // The drawing restarts at full scale, so an earlier ▲ or ▼ does not carry over to a new
    // profile.
    ImaxG = Imax;
    drawProfile(Imax);
    // The read-outs belonged to the profile before.
    Label5->setCaption("");
    Label6->setCaption("");
    Label7->setCaption("");

    List1->clear();
    for (const std::string& line : powderPeakList(Profile, Imax, Ttmin, Ttmax, wb.model.Rambda)) List1->addItem(line);
    // A profile with no intensity at all gets one message; intensity whose peaks all fall outside
    // the 2-theta range gets the other.
    if (!result.anyIntensity)
        msgBox(kNoIntensityMessage);
    else if (!result.peakInRange)
        msgBox(noReflectionInRangeMessage("the 2-theta range " + plainText(Ttmin) + " to " + plainText(Ttmax) +
                                              " degrees at the wavelength " + plainText(wb.model.Rambda) + " A",
                                          "2theta.min= and 2theta.max= (or choose another radiation in the "
                                          "crystal data window)"));
}

void Xd::drawProfile(Real N) {
    // Text5 shows the whole part of the scale top, so 1234.7 appears as 1234.
    Text5->setText(numericText(Real(std::floor(static_cast<double>(N)))));
    drawPowderProfile(*Picture1, Profile, Ttmin, Ttmax, N);
}

void Xd::Command2_Click() {
    // Only the normaliser is dropped and the profile is kept, so ▲ and ▼ can still redraw it, but
    // the read-out loses its intensity.
    Imax = 0;
    Picture1->clear();
}

void Xd::rescale(Real newImaxG) {
    // Before the first calculation there is no profile; a zero top cannot scale.
    if (Profile.empty() || newImaxG == 0) return;
    ImaxG = newImaxG;
    Picture1->clear();
    drawProfile(ImaxG);
}

// Halves the scale top, so 1000 becomes 500; ▼ below doubles it to 2000.
void Xd::Command6_Click() { rescale(static_cast<double>(ImaxG) / 2); }

void Xd::Command7_Click() { rescale(static_cast<double>(ImaxG) * 2); }

void Xd::Text5_KeyPress(int& keyAscii) {
    // Only Enter rescales; zeroing the key keeps it out of the box. A zero read from the box
    // leaves the scale unchanged.
    if (keyAscii != ui::key::kEnter) return;
    keyAscii = 0;
    rescale(leadingNumber(Text5->text()));
}

void Xd::Picture1_MouseDown(int, int, double x, double) {
    if (Profile.empty()) return;
    // Only the x coordinate is used. Intensity is taken against Imax, the calculated maximum, and
    // not against the shown scale ImaxG.
    const auto r = powderReadout(x, wb.model, Profile, Ttmin, Ttmax, Imax);
    if (!r) return;
    Label5->setCaption(r->twoTheta);
    Label6->setCaption(r->d);
    // Without a normaliser (after "Clear") there is no intensity to show; an
    // old one would belong to another point.
    Label7->setCaption(r->intensity.value_or(""));
}

void Xd::Command3_Click() {
    // The save gets whether a profile exists and a callback that lists the profile along with the
    // current range, width, ratio and cell counts.
    saveProfileFile(*this, *CommonDialog1, !Profile.empty(), ".XDP", [this] {
        return powderProfileRecords(Profile, Ttmin, Ttmax, Omega, Gratio, Pmax, Mmax, Nmax);
    });
}

void Xd::Command4_Click() { savePictureBmp(*CommonDialog1, *Picture1); }

// The "Copy" button prints the window through the common dialog.
void Xd::Command5_Click() { printWindow(*this, *CommonDialog1); }

}  // namespace qx
