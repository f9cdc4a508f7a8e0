/*
 * Converts between the camera panel's values and the texts of its boxes, and works out the pattern
 * centre from picture clicks. The distance and shift conversions call the camera model's
 * functions, and need() turns an empty or non-finite result into a LimitError before any text is
 * built. SiPoles is the state shared by the pole functions: markPole and nudgePole change it,
 * drawPoles shows it, and siCalibrationInput passes it to siCalibration. siCalibration derives the
 * centre and distance from the two poles, then the angle and shifts with their box texts.
 */
#include "analysis/camera_panel.h"

#include <cmath>

#include "crystal/metric.h"
#include "crystal/number_text.h"
#include "kikuchi/camera_readouts.h"

namespace qx {

namespace {

// An empty optional, NaN or infinity all raise the given message, so callers only ever see a
// finite value.
double need(std::optional<double> v, const char* what) {
    if (!v || !std::isfinite(*v)) throw LimitError(what);
    return *v;
}

constexpr const char* kNoDistance =
    "No specimen-to-screen distance: the acquisition angle and the detector width must not be 0.";

}  // namespace

std::string decimalsText(double value, int k) {
    // floor cuts toward minus infinity: 1.239 with k = 2 gives 1.23, but -1.231 gives -1.24.
    const double scale = std::pow(10.0, k);
    return numericText(std::floor(value * scale) / scale);
}

std::string distanceText(double A, double D) { return decimalsText(need(DetDistance(A, D), kNoDistance), 2); }

std::string shiftMmText(double shiftDeg, double A, double D, int decimals) {
    const double L = need(DetDistance(A, D), kNoDistance);
    const double mm = XShiftMm(L, shiftDeg);
    if (!std::isfinite(mm)) throw LimitError("The shift has no length in millimetres at this angle.");
    return decimalsText(mm, decimals);
}

std::string angleFromDistanceText(double L, double D) {
    return decimalsText(need(AcqAngleFromDistance(L, D), "The detector position must not be 0."), 3);
}

std::string shiftDegText(double shiftMm, double A, double D) {
    return decimalsText(need(XShiftDegFromMm(shiftMm, A, D), "The detector width must not be 0."), 2);
}

std::string searchSpanText(int range, double areaStep, double xStep, double yStep) {
    // The sign of a step is dropped. For example, range 2 with step -0.1 shows "±0.2".
    const auto span = [range](double step) { return "\u00b1" + plainText(Real(std::fabs(step) * range)); };
    return "Search covers area " + span(areaStep) + ", X-shift " + span(xStep) + ", Y-shift " + span(yStep) +
           " deg. about the values in force (range x step either side)";
}

WorkingDistanceTexts workingDistanceTexts(double A, double Ys, double D, double WD, double I) {
    const double L = need(DetDistance(A, D), kNoDistance);
    const WorkingDistanceResult r = WorkingDistanceChange(L, Ys, WD, I);
    if (!std::isfinite(r.L) || !std::isfinite(r.Ymm)) throw LimitError("The working-distance change has no value.");
    return {decimalsText(r.L, 2), decimalsText(r.Ymm, 2)};
}

CentreClick centreClick(double X, double Y, Real A) {
    const double tanA = std::tan(static_cast<double>(A) * kDeg);
    CentreClick out;
    // The picture centre 255 maps to a shift of 0, and X = 510 maps to atan(tanA), a shift equal
    // to A. For example, with A = 30, X = 510 gives 30.
    out.XShiftDeg = std::atan((X - 255) / 255 * tanA) / kDeg;
    out.YShiftDeg = std::atan((Y - 255) / 255 * tanA) / kDeg;
    out.xShiftText = digitPattern(out.XShiftDeg, "###.##");
    out.yShiftText = digitPattern(out.YShiftDeg, "###.##");
    return out;
}

void drawCross(Canvas& picture, double x, double y) {
    picture.line(x - 5, y, x + 5, y, kRed);
    picture.line(x, y - 5, x, y + 5, kRed);
}

void markPole(SiPoles& poles, PoleChoice choice, double x, double y) {
    if (choice == PoleChoice::Pole001) {
        poles.Pole1X = x;
        poles.Pole1Y = y;
        return;
    }
    poles.Pole2X = x;
    poles.Pole2Y = y;
    // Only marking the second pole sets PoleAngle. The <112> and <111> choices both move the same
    // second pole.
    poles.PoleAngle = choice == PoleChoice::Pole112 ? kPole112 : kPole111;
}

void nudgePole(SiPoles& poles, PoleChoice choice, int index) {
    Real& x = choice == PoleChoice::Pole001 ? poles.Pole1X : poles.Pole2X;
    Real& y = choice == PoleChoice::Pole001 ? poles.Pole1Y : poles.Pole2Y;
    switch (index) {
    case 0: y += 0.5; break;
    case 1: x -= 0.5; break;
    case 2: x += 0.5; break;
    case 3: y -= 0.5; break;
    default: break;
    }
}

void drawPoles(const SiPoles& poles, Canvas& picture) {
    picture.clear();
    drawCross(picture, poles.Pole1X, poles.Pole1Y);
    drawCross(picture, poles.Pole2X, poles.Pole2Y);
}

SiCalibrationResult siCalibration(const SiCalibrationInput& in) {
    if (in.P1y == in.P2y)
        throw LimitError("The two poles lie on one horizontal line: mark the <001> pole and the second pole again.");
    // w is the tilt of the line from pole 1 to pole 2 against the vertical. The P1y == P2y check
    // above keeps its divisor from being 0.
    const Real w = std::atan((static_cast<double>(in.P1x) - in.P2x) / (static_cast<double>(in.P1y) - in.P2y));
    const double ta = std::tan(static_cast<double>(in.SubNormal) * kDeg);
    const double tb = std::tan((static_cast<double>(in.PoleAngle) - in.SubNormal) * kDeg);
    const double sum = ta + tb;
    if (sum == 0 || !std::isfinite(sum))
        throw LimitError("The substrate normal and the pole angle give no distance: check the camera's substrate "
                         "normal and mark the second pole.");

    SiCalibrationResult out;
    // Pole 1 lies Lpix·tan S from the centre, and pole 2 lies Lpix·tan(β − S) on the other side.
    // Example: S = 0, β = 35.264, P1 = (256, 300) and P2 = (256, 100) give Lpix ≈ 282.8 and PCy =
    // 300.
    out.PCx = (in.P1x * ta + in.P2x * tb) / sum;
    out.Lpix = (in.P1y - in.P2y) / sum;
    out.PCy = in.P1y - out.Lpix * ta;
    // Level the poles about the centre found, then measure again.
    const Real y1 = (in.P1y - out.PCy) * std::cos(static_cast<double>(w)) + out.PCy +
                    (in.P1x - out.PCx) * std::sin(static_cast<double>(w));
    const Real y2 = (in.P2y - out.PCy) * std::cos(static_cast<double>(w)) + out.PCy +
                    (in.P2x - out.PCx) * std::sin(static_cast<double>(w));
    // Only Lpix and PCy are measured again from the levelled y values; PCx keeps its first value.
    out.Lpix = (y1 - y2) / sum;
    out.PCy = y1 - out.Lpix * ta;
    if (out.Lpix == 0) throw LimitError("The poles give a specimen-to-screen distance of 0: mark them again.");

    // This is half the picture (255.5 units) seen at distance Lpix. For example, Lpix 282.8 gives
    // about 42.1 degrees.
    out.AcqAngle = std::atan(255.5 / out.Lpix) / kDeg;
    out.XShiftDeg = std::atan((out.PCx - 255.5) / out.Lpix) / kDeg;
    out.YShiftDeg = std::atan((out.PCy - 255.5) / out.Lpix) / kDeg;
    // The pattern rounds to two decimals, and the text read back is written again with
    // numericText's leading blank.
    auto boxText = [](Real v) { return numericText(leadingNumber(digitPattern(v, "###.##"))); };
    out.areaText = boxText(out.AcqAngle);
    out.xShiftText = boxText(out.XShiftDeg);
    out.yShiftText = boxText(out.YShiftDeg);
    return out;
}

}  // namespace qx
