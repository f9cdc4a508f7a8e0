/*
 * Carries out the steps the spot and fiber pattern windows share. These are zooming the half-area
 * with its box, the prompt texts, reading whole-number and power boxes, saving the picture, and
 * the menu prompts for spot size, pitch and font size. Most functions take a form or a box and
 * update a value the caller owns by reference, so the window's state and what its boxes show stay
 * in step.
 */
#include "app/pattern_window_steps.h"

#include "crystal/metric.h"
#include "crystal/number_text.h"
#include "platform/common_dialog.h"
#include "platform/form.h"
#include "platform/picture_box.h"
#include "platform/text_box.h"

namespace qx {

// Each step scales by 1.4142, so two steps in roughly halve the half-area; 1 becomes 0.7071 in and
// 1.4142 out.
Real zoomedAcqAngle(Real acqAngle, bool in) { return in ? Real(acqAngle / 1.4142) : Real(acqAngle * 1.4142); }

// The box shows twice the half-area, so 0.70711 shows as "1.414".
std::string areaBoxText(Real acqAngle) { return digitPattern(Real(2 * acqAngle), "##0.###"); }

void zoomArea(Real& acqAngle, ui::TextBox& areaBox, bool in) {
    acqAngle = zoomedAcqAngle(acqAngle, in);
    areaBox.setText(areaBoxText(acqAngle));
}

void zoomAndRedraw(const ui::Form& form, Real& acqAngle, ui::TextBox& areaBox, bool in,
                   const std::function<bool()>& redraw) {
    // The area and box text from before the zoom are kept so that putBack can restore them.
    const Real drawn = acqAngle;
    const std::string shown = areaBox.text();
    auto putBack = [&] {
        if (!form.isLoaded()) return;  // closed while it drew
        areaBox.setText(shown);
        acqAngle = drawn;
    };
    zoomArea(acqAngle, areaBox, in);
    try {
        // Only a true result keeps the new area; false falls through to putBack.
        if (redraw()) return;
    } catch (...) {
        // On an exception the old area is put back and the same exception is passed on.
        putBack();
        throw;
    }
    putBack();
}

void defaultArea(Real& acqAngle, ui::TextBox& areaBox) {
    // Only an unset half-area of 0 is replaced, and any other loaded value stays.
    if (acqAngle != 0.0) return;
    acqAngle = 1;
    areaBox.setText(numericText(Real(2 * acqAngle)));
}

std::string spotSizePrompt(Real psize) {
    return "[" + numericText(Real(psize * 100)) + "] Input Diffraction spot size (% of the picture width)";
}

std::string pitchPrompt(Real anglePitch) {
    return "[" + numericText(anglePitch) + "] Input Rotation Angle Minimum (deg.)";
}

std::string fontSizePrompt(double fontSize) { return "[" + numericText(Real(fontSize)) + "] input fontsize"; }

std::string imageSizePrompt(int widthTwips) { return "[" + numericText(widthTwips) + "] Input size of image"; }

std::string patternBitmapName(const std::string& chosen) { return chosen.empty() ? "" : chosen + ".bmp"; }

std::optional<Int16> wholeBoxValue(const std::string& text) {
    // The value is rounded before the range check, so "2.5" gives 2 and "3.5" gives 4; the negated
    // test also rejects NaN.
    const double value = halfEven(leadingNumber(text));
    if (!(value >= -32768 && value <= 32767)) return std::nullopt;
    return Int16(value);
}

std::string wholeBoxRefusal(const std::string& what, Int16 kept) {
    return what + " must lie between -32768 and 32767; it stays " + plainText(kept) + ".";
}

void wholeBoxChanged(const ui::Form& form, const ui::TextBox& box, Int16& value, const std::string& what) {
    // On a refusal the value stays as it was and the message quotes it; the box text is left as
    // typed.
    if (const auto whole = wholeBoxValue(box.text()))
        value = *whole;
    else
        form.msgBox(wholeBoxRefusal(what, value));
}

void requireBoxNumbers(std::initializer_list<CaptionedBox> boxes) {
    // Each box with text is checked in the order given, and the result of boxNumberIfAny is not
    // kept.
    for (const CaptionedBox& b : boxes) boxNumberIfAny(b.box.text(), b.caption);
}

std::optional<Real> powerBoxValue(const std::string& text) {
    // An empty box means no exponent, which is distinct from an exponent of 0.
    if (text.empty()) return std::nullopt;
    return Real(leadingNumber(text));
}

// For example, a pitch of 90 gives pi/2.
double pitchRadians(Real anglePitch) { return anglePitch / 180.0 * kPi; }

void savePatternPicture(ui::CommonDialog& dialog, const ui::PictureBox& picture) {
    // Without a place, the chosen name is used as it stands.
    savePatternPicture(dialog, picture, [](const std::string& name) { return name; });
}

void savePatternPicture(ui::CommonDialog& dialog, const ui::PictureBox& picture,
                        const std::function<std::string(const std::string&)>& place) {
    // The replace question names the file written, ".bmp" and all.
    dialog.showSave([&](const std::string& chosen) { return place(patternBitmapName(chosen)); });
    // fileName is read after the dialog returns; an empty name means cancelled, and nothing is
    // written.
    const std::string name = patternBitmapName(dialog.fileName);
    if (name.empty()) return;
    picture.savePicture(place(name));
}

void askSpotSize(const ui::Form& form, Real& psize) {
    const std::string answer = form.inputBox(spotSizePrompt(psize), "Diffraction spot size");
    // The answer is in percent, so "5" stores 0.05; no empty-answer check is made here.
    psize = leadingNumber(answer) / 100;
}

void askAnglePitch(const ui::Form& form, Real& anglePitch) {
    const std::string answer = form.inputBox(pitchPrompt(anglePitch), "Rotation Angle Pitch");
    if (!answer.empty()) anglePitch = leadingNumber(answer);
}

bool askFontSize(const ui::Form& form, ui::PictureBox& picture) {
    const std::string answer = form.inputBox(fontSizePrompt(picture.fontSize()), "Font Size");
    if (answer.empty()) return false;
    const double size = leadingNumber(answer);
    // The negated test refuses 0, negatives and NaN alike.
    if (!(size > 0)) {
        form.msgBox("The font size must be above 0; it stays " + plainText(Real(picture.fontSize())) + ".");
        return false;
    }
    picture.setFontSize(size);
    return true;
}

}  // namespace qx
