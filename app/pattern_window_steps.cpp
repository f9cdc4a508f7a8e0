#include "app/pattern_window_steps.h"

#include "crystal/number_text.h"

namespace qx {

Real zoomedAcqAngle(Real acqAngle, bool in) { return in ? Real(acqAngle / 1.4142) : Real(acqAngle * 1.4142); }

std::string areaBoxText(Real acqAngle) { return digitPattern(Real(2 * acqAngle), "##0.###"); }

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
    const double value = halfEven(leadingNumber(text));
    if (!(value >= -32768 && value <= 32767)) return std::nullopt;
    return Int16(value);
}

std::string wholeBoxRefusal(const std::string& what, Int16 kept) {
    return what + " must lie between -32768 and 32767; it stays " + plainText(kept) + ".";
}

double pitchRadians(Real anglePitch) { return anglePitch / 180.0 * 3.14159; }

}  // namespace qx
