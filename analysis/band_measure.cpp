/*
 * Turns the marked lines into measured bands. First it maps line ends to gnomonic coordinates and
 * fits each line's slope, intercept and distance from the pattern centre. In the band-width mode
 * it derives each band's width from its two edges and averages each edge pair into items 0..2. It
 * then derives each band's plane-normal azimuth and polar angle, the folded angles between the
 * normals, and the caption texts. measureBands checks its limits and calls the steps in this
 * order, because measureNormals reads the averaged items that measureWidths writes.
 */
#include "analysis/band_measure.h"

#include <cmath>

#include "crystal/metric.h"
#include "crystal/number_text.h"

namespace qx {

namespace {
constexpr double kHalfPi = kPi / 2;
constexpr double kTwoPi = 6.28318;

// Both ends of lines 0..last in gnomonic coordinates, then each line's
// slope, intercept and distance from the pattern centre.
void measureLines(const LineTable& lines, int last, BandMeasurement& out) {
    for (int i = 0; i <= last; ++i)
        for (int j = 0; j <= 1; ++j) {
            const GnomonicPoint g = PictureToGnomonic(lines.Px[j][static_cast<std::size_t>(i)],
                                                      lines.Py[j][static_cast<std::size_t>(i)], out.window);
            out.Gx[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = g.x;
            out.Gy[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = g.y;
        }
    auto& m = out.Slope;
    auto& c = out.Intercept;
    auto& d = out.LineDist;
    for (int i = 0; i <= last; ++i) {
        const auto& gx = out.Gx[static_cast<std::size_t>(i)];
        const auto& gy = out.Gy[static_cast<std::size_t>(i)];
        const auto n = static_cast<std::size_t>(i);
        // Equal x ends take slope 100000. The intercept then becomes gy0 - 100000·gx0, and the
        // distance comes out close to |gx0|.
        m[n] = gx[1] == gx[0] ? Real(100000) : Real((gy[1] - gy[0]) / (gx[1] - gx[0]));
        c[n] = gy[0] - gx[0] * m[n];
        // This is the distance from the origin to y = m·x + c. For example, m = 0 and c = 0.5 give
        // 0.5, while m = 1 and c = 1 give about 0.707.
        d[n] = std::fabs(c[n]) / std::sqrt(m[n] * m[n] + 1.0);
    }
}

// The band-width mode: each band's s from the angle between its edges
// (lines 2k and 2k + 1), then items 0..2 become the means of the edges.
void measureWidths(Real Rambda, BandMeasurement& out) {
    auto& m = out.Slope;
    auto& c = out.Intercept;
    auto& d = out.LineDist;
    MeasuredBands& b = out.bands;
    for (int k = 0; k < 3; ++k) {
        const auto e1 = static_cast<std::size_t>(2 * k), e2 = static_cast<std::size_t>(2 * k + 1);
        const double a1 = std::atan(static_cast<double>(d[e1])), a2 = std::atan(static_cast<double>(d[e2]));
        // Edges on opposite sides of the pattern centre add their angles.
        const double half = asReal(c[e2] * c[e1]) < 0 ? std::fabs(a1 + a2) / 2 : std::fabs(a1 - a2) / 2;
        b.BandS[static_cast<std::size_t>(k)] = std::sin(half) / Rambda;
        if (b.BandS[static_cast<std::size_t>(k)] == 0)
            throw LimitError("Band " + std::to_string(k + 1) +
                             " has no width: its two edges lie at the same distance on the same side of the "
                             "pattern centre. Mark its edges again.");
    }
    // This loop runs only after every width has been read from the raw edges. Ascending k is
    // needed: item k is written after items 2k and 2k + 1 were read, and a descending loop would
    // overwrite item 2 before band 2 reads it.
    for (int k = 0; k < 3; ++k) {
        const auto n = static_cast<std::size_t>(k);
        const auto e1 = static_cast<std::size_t>(2 * k), e2 = static_cast<std::size_t>(2 * k + 1);
        m[n] = (m[e2] + m[e1]) / 2;
        c[n] = (c[e2] + c[e1]) / 2;
        d[n] = (d[e2] + d[e1]) / 2;
    }
}

// Each band's plane normal: azimuth PhiN and angle ThetaN to the direction
// of the pattern centre, then the angles between the normals.
void measureNormals(BandMeasurement& out) {
    const auto& m = out.Slope;
    const auto& c = out.Intercept;
    const auto& d = out.LineDist;
    MeasuredBands& b = out.bands;
    for (int k = 0; k < 3; ++k) {
        const auto n = static_cast<std::size_t>(k);
        // atan alone leaves the two opposite directions of the normal undecided. The sign of -m·c,
        // or of c for a horizontal line, picks one. Example: m = 0 and c = -1 give -π/2 + π = π/2,
        // while c = 1 keeps -π/2 and the wrap below makes it about 4.71.
        Real phi = m[n] == 0 ? Real(-kHalfPi) : Real(std::atan(-1.0 / m[n]));
        if (m[n] == 0) {
            if (c[n] < 0) phi += kPi;
        } else if (asReal(-m[n] * c[n]) > 0) {
            phi += kPi;
        }
        if (phi < 0) phi += kTwoPi;
        b.PhiN[n] = phi;
        // A line through the centre (d = 0) gives ThetaN = π/2, and a more distant line gives a
        // smaller value.
        b.ThetaN[n] = kHalfPi - std::atan(static_cast<double>(d[n]));
    }
    auto normal = [&](std::size_t i) {
        const double t = std::tan(static_cast<double>(b.ThetaN[i]));
        return std::array<double, 3>{t * std::cos(static_cast<double>(b.PhiN[i])),
                                     t * std::sin(static_cast<double>(b.PhiN[i])), 1.0};
    };
    for (int k = 0; k < 3; ++k) {
        const auto n = static_cast<std::size_t>(k), n2 = static_cast<std::size_t>((k + 1) % 3);
        const auto p = normal(n), q = normal(n2);
        const double dot = p[0] * q[0] + p[1] * q[1] + p[2] * q[2];
        const double lp = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        const double lq = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
        out.CosAngle[n] = dot / (lp * lq);
        Real angle = ArcCos(out.CosAngle[n]);
        // Folding makes the angle independent of which way each normal points. For example, 120
        // becomes 60.
        if (angle > 90) angle = 180.0 - angle;
        b.Angle3[n] = angle;
    }
}

// The band labels' captions, seven digits as the read-outs show them.
void writeCaptions(bool bandWidthMode, BandMeasurement& out) {
    const MeasuredBands& b = out.bands;
    for (std::size_t n = 0; n < 3; ++n) {
        out.captions[n] = "Phi=" + numericText(Real(static_cast<double>(b.PhiN[n]) / kDeg)) + " Theta=" +
                          numericText(Real(static_cast<double>(b.ThetaN[n]) / kDeg));
        // The width shown is 1 / (2·BandS), that is Rambda / (2·sin(half)).
        if (bandWidthMode) out.captions[n] += " Width=" + numericText(Real(1.0 / b.BandS[n] / 2));
        out.captions[n] += "  Angle=" + numericText(b.Angle3[n]);
    }
}

}  // namespace

BandMeasurement measureBands(const LineTable& lines, const KikuchiCamera& camera, bool bandWidthMode, Real Rambda) {
    if (bandWidthMode && Rambda == 0)
        throw LimitError("The band widths need the wavelength, which is 0: enter the accelerating voltage (Acc. Vol) "
                         "first.");
    const int last = lines.NLine;
    if (last < kThreeLinesLast || last >= kMaxLines || (bandWidthMode && !sixLinesInUse(lines)))
        throw LimitError("The analysis needs three marked lines, or six in the band-width mode");

    BandMeasurement out;
    out.window = WindowCalc(camera);
    measureLines(lines, last, out);
    if (bandWidthMode) measureWidths(Rambda, out);
    measureNormals(out);
    writeCaptions(bandWidthMode, out);
    return out;
}

}  // namespace qx
