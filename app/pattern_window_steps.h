#pragma once
// The steps the spot and fiber pattern windows share: zooming the area,
// the texts of their prompts and the name a saved picture gets.

#include <optional>
#include <string>

#include "crystal/numbers.h"

namespace qx {

// "Zoom Up" (in) and "Zoom Dwn": the new half-area and the text of the area
// box, 2 x the half-area to three decimals.
Real zoomedAcqAngle(Real acqAngle, bool in);
std::string areaBoxText(Real acqAngle);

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

// Rotation step in radians of a pitch in degrees.
double pitchRadians(Real anglePitch);

}  // namespace qx
