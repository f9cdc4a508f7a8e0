/*
 * Computes and shows the ring profile of the current crystal. Each box keeps its value in step
 * with its text and clears pictures as it changes. CALC, I-up and I-dwn first require every
 * calculation box to hold a number, and then DRCalc plans the d* grid, builds the histogram and
 * profile with progress, stores them, draws both pictures and lists the peaks. Clear and the three
 * check boxes reset Imax and wipe the pictures, so the next calculation rescales. The read-outs
 * act only once a profile exists.
 */
#include "app/Dring.h"

#include <cmath>

#include "app/hourglass.h"
#include "app/pattern_window_steps.h"
#include "app/picture_window_commands.h"
#include "app/profile_window_steps.h"
#include "app/workbench.h"
#include "crystal/number_text.h"
#include "patterns/dstar_histogram.h"
#include "patterns/powder_profile.h"
#include "patterns/ring_profile.h"

namespace qx {

Dring::Dring(Workbench& w) : Form(w.dialogs, "DS-ring", 10095, 9945), wb(w) {}

void Dring::createControls() {
    make(Command3, {0, 120, 1095, 255}).setCaption("SAVE IMAGE");
    Command3->onClick = [this] { Command3_Click(); };
    make(Command5, {120, 480, 975, 255}).setCaption("copy");
    Command5->onClick = [this] { Command5_Click(); };
    make(Label2, {0, 1080, 1215, 255}).setCaption("d*-max(A-1)=");
    make(Text2, {480, 1320, 615, 270}).onChange = [this] { boxChanged(*Text2, Drmax, false, true); };
    make(Label3, {0, 1680, 975, 375}).setCaption("half.width =");
    make(Text3, {480, 1920, 615, 270}).onChange = [this] { boxChanged(*Text3, Omega, false, true); };
    make(Command1, {120, 2400, 975, 375}).setCaption("CALC");
    Command1->onClick = [this] { Command1_Click(); };
    make(Command2, {120, 2760, 975, 375}).setCaption("Clear");
    Command2->onClick = [this] { Command2_Click(); };
    make(Label1, {120, 3360, 975, 255});
    make(Check1, {240, 3840, 855, 255}).setCaption("Sqr( I )");
    // Changing any option resets the normaliser and clears both pictures, the same as Clear.
    Check1->onClick = [this] { Command2_Click(); };
    make(Check2, {240, 4200, 855, 375}).setCaption("Center Origin");
    Check2->onClick = [this] { Command2_Click(); };
    make(Check3, {240, 4680, 855, 375}).setCaption("Color Inverse");
    Check3->onClick = [this] { Command2_Click(); };
    auto& rings = make(Picture2, {1200, 0, 6735, 6735});
    rings.setBackColor(kBlack);
    rings.onMouseDown = [this](int b, int s, double x, double y) { Picture2_MouseDown(b, s, x, y); };
    auto& curve = make(Picture1, {1200, 6960, 6735, 2895});
    curve.setBackColor(kWhite);
    curve.onMouseDown = [this](int b, int s, double x, double y) { Picture1_MouseDown(b, s, x, y); };
    // The whole width of the column and a smaller font: the normaliser can
    // read " 2.840094E+07", and no digit of it may hide.
    make(Text5, {0, 7080, 1170, 270}).onChange = [this] { boxChanged(*Text5, Imax, false, true); };
    Text5->setFontSize(7);
    make(Label5, {0, 7560, 1095, 255});
    make(Label4, {0, 8040, 1095, 255});
    make(Command4, {0, 8760, 1095, 375}).setCaption("save to file");
    Command4->onClick = [this] { Command4_Click(); };
    make(Command6, {0, 9240, 735, 255}).setCaption("I-up");
    Command6->onClick = [this] { Command6_Click(); };
    make(Command7, {0, 9480, 735, 255}).setCaption("I-dwn");
    Command7->onClick = [this] { Command7_Click(); };
    make(List1, {8040, 0, 1815, 6720});
    make(Label8, {8760, 7560, 255, 255}).setCaption("P=");
    make(Label9, {8760, 7920, 255, 255}).setCaption("Q=");
    make(Label10, {8760, 8280, 255, 255}).setCaption("R=");
    make(Text6, {9000, 7560, 615, 270}).onChange = [this] { boxChanged(*Text6, Pmax, true, false); };
    make(Text7, {9000, 7920, 615, 270}).onChange = [this] { boxChanged(*Text7, Mmax, true, false); };
    make(Text8, {9000, 8280, 615, 270}).onChange = [this] { boxChanged(*Text8, Nmax, true, false); };
    make(Label6, {8280, 9000, 1575, 255});
    make(ProgressBar1, {8040, 9600, 2055, 255});
    make(CommonDialog1);
}

void Dring::Form_Load() {
    // The drawings belong to the pictures' images: saved, printed, kept when covered.
    Picture1->setPersistentDrawing(true);
    Picture2->setPersistentDrawing(true);
    // With the profile empty, both mouse handlers ignore clicks until a calculation has stored a
    // new one.
    RingProfile.clear();
}

void Dring::clearPictures() {
    Picture1->clear();
    Picture2->clear();
}

// keepWhenEmpty leaves the value alone when the box is emptied; P=, Q= and R= use this, so
// clearing Text6 keeps Pmax. Otherwise leadingNumber of the text is taken even when it is empty.
// bothPictures chooses between clearing both pictures and clearing only the profile curve.
void Dring::boxChanged(ui::TextBox& box, Real& value, bool keepWhenEmpty, bool bothPictures) {
    const std::string text = box.text();
    if (!(keepWhenEmpty && text.empty())) value = leadingNumber(text);
    if (bothPictures)
        clearPictures();
    else
        Picture1->clear();
}

void Dring::requireCalculationBoxes() {
    requireBoxNumbers({{*Text2, "d*-max(A-1)="}, {*Text3, "half.width ="}, {*Text6, "P="}, {*Text7, "Q="}, {*Text8, "R="}});
}

void Dring::Command1_Click() {
    requireCalculationBoxes();
    // Every calculation is scaled to its own profile, unless a top was typed.
    if (Imax == ImaxShown) Imax = 0;
    DRCalc();
}

void Dring::DRCalc() {
    // These setText calls fire the boxes' Change, which clears both pictures, so all drawing has
    // to come later.
    Text2->setText(plainText(Drmax));
    if (Omega == 0) Omega = 0.01;
    Text3->setText(plainText(Omega));
    showCellCounts(*Text6, *Text7, *Text8, Pmax, Mmax, Nmax);
    // The boxes already show the normalised values when the half width is refused and the method
    // returns.
    if (!halfWidthAccepted(*this, Omega)) return;

    const Hourglass busy(*this);
    const std::optional<DstarGrid> planned = planShownGrid(*this, *Label6, wb.model, Pmax, Mmax, Nmax, kRingHist);
    // Without a grid nothing stored changes.
    if (!planned) return;
    const DstarGrid& grid = *planned;
    const RingSettings settings{Drmax, Omega, Check1->value() == 1};
    std::vector<float> profile;
    std::vector<float> hist = buildHistAndProfile(
        *this, *ProgressBar1, 0, grid, wb, Pmax, Mmax, Nmax,
        [&](const std::vector<float>& bins, const std::function<void(int)>& progress) {
            profile = qx::buildRingProfile(settings, grid, bins, progress);
        });
    // The histogram and profile replace the stored ones only after the build has finished, so an
    // abandoned run keeps the previous ones.
    if (!isLoaded()) return;  // closed while it ran
    DstarHist = std::move(hist);
    RingProfile = std::move(profile);

    // Imax is 0 after Clear, an option change or an untouched box, and then it takes the profile's
    // maximum.
    if (Imax == 0) Imax = ringMaximum(RingProfile);
    scaleRingPictures(*Picture1, *Picture2, Drmax, Check2->value() == 1);
    Picture2->setBackColor(Check3->value() == 1 ? kWhite : kBlack);
    // The box's Change makes Imax the whole number it shows.
    Text5->setText(numericText(Real(std::floor(static_cast<double>(Imax)))));
    // ImaxShown is taken after the Change has floored Imax, so both are equal and the test in
    // Command1_Click matches an untouched box. For example, a maximum of 1234.7 shows as 1234,
    // which becomes both Imax and ImaxShown.
    ImaxShown = Imax;
    // The drawing comes after the Text5 update, because that update clears both pictures.
    drawRingPattern(*Picture1, *Picture2, RingProfile, Drmax, Imax, Check3->value() == 1);

    // The peaks in percent of this profile's own maximum: "I-up", "I-dwn" and
    // a typed top scale the drawing only.
    List1->clear();
    // The list uses the profile's own maximum rather than Imax, so I-up, I-dwn or a typed top
    // leave the percentages unchanged.
    const Real own = ringMaximum(RingProfile);
    for (const std::string& line : ringPeakList(RingProfile, own, Drmax)) List1->addItem(line);
    // A flat profile: either nothing has an intensity, or it all lies past d*-max.
    if (own == 0)
        msgBox(histogramHasIntensity(DstarHist)
                   ? noReflectionInRangeMessage("the d* range 0 to " + plainText(Drmax) + " A-1", "d*-max(A-1)=")
                   : std::string(kNoIntensityMessage));
}

void Dring::Command2_Click() {
    // With the normaliser at 0, the next calculation scales to its own profile.
    Imax = 0;
    clearPictures();
}

void Dring::Command6_Click() {
    requireCalculationBoxes();
    // Halving the normaliser draws every peak twice as tall. For example, 1001 becomes 500.5, and
    // DRCalc's box update then floors it to 500. At 0 the result stays 0, and the profile maximum
    // is taken.
    Imax = static_cast<double>(Imax) / 2;
    DRCalc();
}

void Dring::Command7_Click() {
    requireCalculationBoxes();
    // Doubling the normaliser draws every peak half as tall.
    Imax = static_cast<double>(Imax) * 2;
    DRCalc();
}

void Dring::Picture1_MouseDown(int, int, double x, double) {
    if (RingProfile.empty()) return;
    const auto r = ringProfileReadout(x, RingProfile, Drmax, Imax);
    // When there is no read-out, both labels keep their text.
    if (!r) return;
    Label4->setCaption(r->d);
    // Without a normaliser there is no intensity to show; an old one would
    // belong to another point.
    Label5->setCaption(r->intensity.value_or(""));
}

void Dring::Picture2_MouseDown(int, int, double x, double y) {
    if (RingProfile.empty()) return;
    if (const auto d = ringReadout(x, y)) Label1->setCaption(*d);
}

void Dring::Command3_Click() { savePictureBmp(*CommonDialog1, *Picture2); }

void Dring::Command4_Click() {
    // The records come from the lambda over the current profile, and the flag tells the helper
    // whether any profile exists.
    saveProfileFile(*this, *CommonDialog1, !RingProfile.empty(), ".EDP",
                    [this] { return ringProfileRecords(RingProfile, Drmax); });
}

void Dring::Command5_Click() { printWindow(*this, *CommonDialog1); }

}  // namespace qx
