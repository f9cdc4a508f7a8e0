/*
 * Turns the ten markers into a reference line and eight deviations and fits those through LSMCALC.
 * polynomialAt then evaluates the coefficients both for the drawn curve and for the rounded row
 * shifts. fitDeviation must succeed before Coef means anything to fittedCurve or rowShifts, since
 * a singular fit leaves Coef as it was.
 */
#include "corrector/distortion_fit.h"

#include <cmath>

#include "crystal/number_text.h"

namespace qx::corrector {

Markers startMarkers() {
    Markers m;
    m.PointX[0] = 256.0;
    m.PointY[0] = 10.0;
    m.PointX[1] = 256.0;
    m.PointY[1] = 500.0;
    for (int k = 1; k <= kFitPoints; ++k) {
        m.PointX[k + 1] = 300.0;
        // Points fall at rows 32, 96, ..., 480, all 44 pixels right of the vertical line A-B.
        m.PointY[k + 1] = 64.0 * k - 32.0;
    }
    return m;
}

int nearestMarker(const Markers& m, Real x, Real y) {
    int best = 0;
    Real bestD = 0.0;
    for (int i = 0; i < kMarkerCount; ++i) {
        const double dy = m.PointY[i] - y;
        const double dx = m.PointX[i] - x;
        const Real d = dy * dy + dx * dx;
        // Index 0 seeds the best distance; strict greater-than keeps the earlier marker on a tie.
        if (i == 0 || bestD > d) {
            best = i;
            bestD = d;
        }
    }
    return best;
}

FitData fitDataFromMarkers(const Markers& m) {
    if (static_cast<double>(m.PointY[1]) == static_cast<double>(m.PointY[0]))
        throw LimitError("Markers A and B lie on the same row: the line A-B has no slope. "
                         "Move one of them to another row.");
    FitData d;
    // A = (256, 10) and B = (266, 500) give g = 10/490 ≈ 0.0204 and l ≈ 255.8. The start markers
    // give g = 0, l = 256 and a deviation of 44 for every point.
    d.g = (m.PointX[1] - m.PointX[0]) / (m.PointY[1] - m.PointY[0]);
    d.l = m.PointX[0] - d.g * m.PointY[0];
    for (int i = 1; i <= kFitPoints; ++i) {
        d.FitX[i] = m.PointY[i + 1];
        d.FitDev[i] = m.PointX[i + 1] - (d.g * d.FitX[i] + d.l);
    }
    return d;
}

// Fewer coefficients than points; order -1 fits nothing.  Order 7 would
// pass a curve through all eight points, but on picture rows its powers reach
// 480^14 in the normal equations, and the inversion then bends a straight
// feature by several pixels without a word.
int maxFitOrder() { return kFitPoints - 2; }
// Orders -1..6 allow at most seven coefficients for eight points, so one degree of freedom is
// left.
bool fitOrderUsable(int fitOrder) { return fitOrder >= -1 && fitOrder <= maxFitOrder(); }

std::string fitOrderMessage() {
    return "The order must be a whole number from -1 to " + std::to_string(maxFitOrder()) +
           " for eight points.";
}

bool fitDeviation(const FitData& d, int fitOrder, Coefficients& coef) {
    if (!fitOrderUsable(fitOrder)) throw LimitError(fitOrderMessage());
    PolynomialFitInput in;
    in.fitOrder = fitOrder;
    for (int i = 1; i <= kFitPoints; ++i) {
        in.rows.push_back(d.FitX[i]);
        in.devs.push_back(d.FitDev[i]);
    }
    const LsmResult r = LSMCALC(in);
    if (r.singular) return false;
    // Order -1 yields no coefficients, so Coef stays as it was.
    for (std::size_t j = 0; j < r.coefficients.size(); ++j) coef[j + 1] = r.coefficients[j];
    return true;
}

Real polynomialAt(double y, const Coefficients& coef, int fitOrder, Real start) {
    Real s = start;
    for (int j = 0; j <= fitOrder; ++j) s = s + std::pow(y, static_cast<double>(j)) * coef[j + 1];
    return s;
}

std::vector<CurvePoint> fittedCurve(const FitData& d, const Coefficients& coef, int fitOrder) {
    std::vector<CurvePoint> pts;
    pts.reserve(kImageSize + 2);
    // The first point starts the drawing at the line's x on row 0; 513 more points follow for rows
    // 0..512.
    pts.push_back({d.l, 0.0});
    for (int y = 0; y <= kImageSize; ++y) {
        const Real line = d.g * y + d.l;
        pts.push_back({polynomialAt(y, coef, fitOrder, line), static_cast<double>(y)});
    }
    return pts;
}

RowShifts rowShifts(const Coefficients& coef, int fitOrder) {
    RowShifts shifts{};
    // Starting at 1000 caps the subtracted minimum: 1200 on every row gives 200 each, while 3, 5
    // and -2 give 5, 7 and 0.
    Int16 m = 1000;
    for (int y = 0; y < kImageSize; ++y) {
        // floor(v + 0.5) rounds halves up: 2.5 gives 3, and -2.5 gives -2.
        const double rounded = std::floor(polynomialAt(y, coef, fitOrder) + 0.5);
        if (!(rounded >= -32768.0 && rounded <= 32767.0))
            throw LimitError("The fitted shift of row " + std::to_string(y) +
                             " lies outside -32768..32767; check the markers and the order.");
        shifts[y] = Int16(rounded);
        if (shifts[y] < m) m = shifts[y];
    }
    for (int y = 0; y < kImageSize; ++y) {
        const int shifted = static_cast<int>(shifts[y]) - static_cast<int>(m);
        if (shifted > 32767)
            throw LimitError("The fitted shifts span more than 32767 pixels; check the markers and the order.");
        shifts[y] = Int16(shifted);
    }
    return shifts;
}

std::string shiftListLine(int row, Int16 shift) { return numericText(row) + "  " + numericText(shift); }

std::string widthMeasureText(Int16 line1X, Int16 line2X) {
    // The difference is taken in int so that two 16-bit values cannot wrap; Line1X 100 and Line2X
    // 125 give 25.
    return "Line2-Line1=" + numericText(static_cast<int>(line2X) - static_cast<int>(line1X));
}

}  // namespace qx::corrector
