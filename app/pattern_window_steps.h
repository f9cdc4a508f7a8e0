#pragma once
// The steps the spot and fiber pattern windows share: zooming the area,
// the texts of their prompts, the name a saved picture gets, and the menu
// items that ask for a value or save the picture.

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "crystal/numbers.h"

namespace qx {

namespace ui {
class CommonDialog;
class Form;
class PictureBox;
class TextBox;
}  // namespace ui

// "Zoom Up" (in) and "Zoom Dwn": the new half-area and the text of the area
// box, 2 x the half-area to three decimals.
Real zoomedAcqAngle(Real acqAngle, bool in);
std::string areaBoxText(Real acqAngle);
// The same on a window: the new half-area, then its text in the area box
// (whose Change reads it back).
void zoomArea(Real& acqAngle, ui::TextBox& areaBox, bool in);
// "Zoom Up" / "Zoom Dwn" on the spot and fiber windows: the area one step,
// then the redraw.  A redraw that refuses (false) or fails puts the area
// and its box back, so the box always shows the area drawn.
void zoomAndRedraw(const ui::Form& form, Real& acqAngle, ui::TextBox& areaBox, bool in,
                   const std::function<bool()>& redraw);
// At load: a half-area of 0 becomes 1, shown in the area box.
void defaultArea(Real& acqAngle, ui::TextBox& areaBox);

std::string spotSizePrompt(Real psize);
std::string pitchPrompt(Real anglePitch);
std::string fontSizePrompt(double fontSize);
std::string imageSizePrompt(int widthTwips);

// The file a picture is saved under: ".bmp" appended always; "" for a
// cancelled dialog.
std::string patternBitmapName(const std::string& chosen);

// A box's leading number rounded half to even, when it fits a 16-bit
// integer; otherwise the message that says so.
std::optional<Int16> wholeBoxValue(const std::string& text);
std::string wholeBoxRefusal(const std::string& what, Int16 kept);
// A box's Change on a window: the value it holds, or the message and the
// value kept.
void wholeBoxChanged(const ui::Form& form, const ui::TextBox& box, Int16& value, const std::string& what);

// A calculation or a redraw reads its boxes: each box that holds any text
// must hold one number, else a LimitError names the box by its caption and
// quotes the text, and the handler stops before it stores or draws.  An
// empty box keeps its own meaning (0, the value kept, no power).
struct CaptionedBox {
    const ui::TextBox& box;
    const char* caption;
};
void requireBoxNumbers(std::initializer_list<CaptionedBox> boxes);

// The intensity exponent of a power box: none for an empty box, else its
// leading number.
std::optional<Real> powerBoxValue(const std::string& text);

// Rotation step in radians of a pitch in degrees.
double pitchRadians(Real anglePitch);

// "PATTERN SAVE": the save dialog, then the picture under the chosen name.
void savePatternPicture(ui::CommonDialog& dialog, const ui::PictureBox& picture);
// The same where the chosen name may be one of the program's fixed folders:
// `place` turns the name (".bmp" appended) into the file on this machine.
void savePatternPicture(ui::CommonDialog& dialog, const ui::PictureBox& picture,
                        const std::function<std::string(const std::string&)>& place);

// The menu prompts.  Each asks through the form's input box; the caller
// redraws where the value changed the pattern.
// The spot size is given in percent of the picture width.
void askSpotSize(const ui::Form& form, Real& psize);
// An empty answer keeps the pitch.
void askAnglePitch(const ui::Form& form, Real& anglePitch);
// True when the picture took a new font size: an empty answer keeps it, and
// a size not above 0 is refused with a message.
bool askFontSize(const ui::Form& form, ui::PictureBox& picture);

}  // namespace qx
