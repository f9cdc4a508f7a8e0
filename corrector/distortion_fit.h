#pragma once
// The distortion of a pattern image along a marked line: two markers A and B
// give the straight reference line x = g·y + l, eight points mark the line as
// recorded, and their horizontal deviations are fitted by a polynomial in the
// row.  The rounded polynomial gives each picture row its shift.

#include <array>
#include <string>
#include <vector>

#include "corrector/least_squares.h"
#include "crystal/numbers.h"

namespace qx::corrector {

constexpr int kMarkerCount = 10;  // 0 = A, 1 = B, 2..9 = points 1..8
constexpr int kFitPoints = 8;
constexpr int kImageSize = 512;   // rows and columns of a pattern image
constexpr int kCoefCapacity = 101;

struct Markers {
    std::array<Real, kMarkerCount> PointX{};
    std::array<Real, kMarkerCount> PointY{};
};

// A = (256, 10), B = (256, 500), point k = (300, 64k - 32).
Markers startMarkers();

// The marker nearest to the pointer (x, y), which comes as 32-bit reals;
// ties keep the lower index.
int nearestMarker(const Markers& m, Real x, Real y);

// The reference line through A and B and the eight points' deviations from it.
struct FitData {
    Real g;  // slope dx/dy
    Real l;  // x at row 0
    std::array<Real, kFitPoints + 1> FitX{};    // 1..8 used
    std::array<Real, kFitPoints + 1> FitDev{};  // 1..8 used
};
// A and B on the same row leave no slope: LimitError with a clear message.
FitData fitDataFromMarkers(const Markers& m);

// The polynomial coefficients of the window: Coef(j+1) multiplies y^j.
using Coefficients = std::array<Real, kCoefCapacity>;

// The orders a fit with eight points can take; anything else is refused
// before the coefficients are touched.
bool fitOrderUsable(int fitOrder);
std::string fitOrderMessage();

// Fits the deviations; the coefficients land in coef(1..order+1) unless the
// inversion fails.  Returns false for "DET=0" (coef left as it was).
bool fitDeviation(const FitData& d, int fitOrder, Coefficients& coef);

// The polynomial at row y, each partial sum stored as a 32-bit real,
// starting from `start`.
Real polynomialAt(double y, const Coefficients& coef, int fitOrder, Real start = Real(0.0));

// The fitted curve: a segment from (l, 0) to the curve at row 0, then the
// curve for rows 0..512; consecutive points are joined by lines.
struct CurvePoint {
    Real x;
    double y;
};
std::vector<CurvePoint> fittedCurve(const FitData& d, const Coefficients& coef, int fitOrder);

// Shift of each picture row (row 0 at the bottom): the rounded polynomial
// less its smallest value (but at most 1000), never negative.  A value beyond
// the 16-bit range is a LimitError.
using RowShifts = std::array<Int16, kImageSize>;
RowShifts rowShifts(const Coefficients& coef, int fitOrder);

// The list line of a row: " 0   14".
std::string shiftListLine(int row, Int16 shift);

// The width-measure label: "Line2-Line1= 25".
std::string widthMeasureText(Int16 line1X, Int16 line2X);

}  // namespace qx::corrector
