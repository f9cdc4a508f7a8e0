#pragma once
// The arithmetic of the analysis window's camera panel: the degree and
// millimetre boxes' texts, the working-distance and incline change, the
// centre-position click and the Si(001) calibration from two marked poles.
// The conversions themselves are the camera model's; a value that has no
// finite result raises LimitError with a message and no box is written.

#include <string>

#include "crystal/canvas.h"
#include "crystal/numbers.h"

namespace qx {

// A box value with k decimals: floor(value · 10^k) / 10^k as numeric text
// with a leading blank.
std::string decimalsText(double value, int k);

// The specimen-to-screen distance read-out (mm, 2 decimals) for A and the
// detector width D.  Raises LimitError when A or D leaves no distance.
std::string distanceText(double A, double D);
// A shift read-out in millimetres (the X shift with 3 decimals, the Y shift with 2).
std::string shiftMmText(double shiftDeg, double A, double D, int decimals);

// A distance typed in mm and entered: A in degrees with 3 decimals.
std::string angleFromDistanceText(double L, double D);
// A shift typed in mm and entered: the shift in degrees with 2 decimals,
// with the A that is current.
std::string shiftDegText(double shiftMm, double A, double D);

// What a pattern-centre search covers with the adjust panel's range (steps
// either side) and steps: "Search covers area ±0.2, X-shift ±0.2, Y-shift
// ±0.2 deg. about the values in force", so a user sees that a 2-degree
// error needs a wider range or larger steps.
std::string searchSpanText(int range, double areaStep, double xStep, double yStep);

// A working-distance change WD (mm) or detector incline I (degrees): the
// distance and vertical shift read-outs (mm, 2 decimals) from the camera
// file's A, Ys and D.
struct WorkingDistanceTexts {
    std::string distanceMm, yShiftMm;
};
WorkingDistanceTexts workingDistanceTexts(double A, double Ys, double D, double WD, double I);

// The centre-position click at (X, Y) in picture units with the angle A.
struct CentreClick {
    Real XShiftDeg, YShiftDeg;
    std::string xShiftText, yShiftText;  // "###.##", no leading blank
};
CentreClick centreClick(double X, double Y, Real A);

// A red cross of ±5 picture units.
void drawCross(Canvas& picture, double x, double y);

// The pole angles of the Si(001) frame: <112> and <111> against <001>.
inline constexpr double kPole112 = 35.264;
inline constexpr double kPole111 = 54.735;

// The marked poles of the Si(001) frame.  A pole never marked is at (0, 0)
// and PoleAngle is 0 until a second pole is marked.
struct SiPoles {
    Real Pole1X, Pole1Y;  // the <001> pole
    Real Pole2X, Pole2Y;  // the <112> or <111> pole
    Real PoleAngle;
};
// The frame's options: which pole a click marks and the nudge buttons move.
enum class PoleChoice { Pole001, Pole112, Pole111 };

void markPole(SiPoles& poles, PoleChoice choice, double x, double y);
// Moves the chosen pole by 0.5 picture units: index 0 up, 1 left, 2 right, 3 down.
void nudgePole(SiPoles& poles, PoleChoice choice, int index);
// Clears the picture and draws a red cross at each pole.
void drawPoles(const SiPoles& poles, Canvas& picture);

struct SiCalibrationInput {
    Real P1x, P1y;    // the <001> pole (the specimen normal), picture units
    Real P2x, P2y;    // the second pole
    Real SubNormal;   // S, degrees
    Real PoleAngle;   // β, degrees
};
inline SiCalibrationInput siCalibrationInput(const SiPoles& p, Real SubNormal) {
    return {p.Pole1X, p.Pole1Y, p.Pole2X, p.Pole2Y, SubNormal, p.PoleAngle};
}
struct SiCalibrationResult {
    Real PCx, PCy, Lpix;              // pattern centre and distance, picture units
    Real AcqAngle, XShiftDeg, YShiftDeg;
    std::string areaText, xShiftText, yShiftText;  // through "###.##", then numeric text
};
// Poles on one horizontal line, tan S + tan(β − S) = 0 and a distance of 0
// raise LimitError; nothing is returned then.
SiCalibrationResult siCalibration(const SiCalibrationInput& in);

}  // namespace qx
