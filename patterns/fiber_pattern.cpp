#include "patterns/fiber_pattern.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "crystal/metric.h"
#include "crystal/number_text.h"
#include "crystal/selection_order.h"
#include "patterns/index_label.h"
#include "patterns/pattern_picture.h"

namespace qx {

namespace {

constexpr double kSortStart = 1000000;
// A sweep of more steps than this would keep the window busy for minutes.
constexpr double kMaxSweepSteps = 1e7;

// The counted loop of a 32-bit t: the step's sign decides the end test.
template <class Body>
void sweep(Real from, Real to, Real step, Body body) {
    for (Real t = from; static_cast<double>(step) >= 0 ? t <= to : t >= to; t += step) body(t);
}

}  // namespace

FiberDefaults fiberDefaults(Real acqAngle, Real psize, Real sigma) {
    FiberDefaults d;
    d.areaBox = acqAngle == 0.0;
    d.sigmaBox = sigma == 0.0;
    d.Psize = psize == 0.0 ? Real(kFiberDefaultPsize) : psize;
    return d;
}

void fiberSort(ReflectionTable& table, Int32 nref) {
    if (nref < 3) return;
    if (table.rows.size() < static_cast<std::size_t>(static_cast<std::int32_t>(nref)) + 1)
        throw LimitError("The reflection table holds fewer rows than Nref");
    const std::size_t first = 2, count = static_cast<std::size_t>(static_cast<std::int32_t>(nref)) - 1;
    std::vector<double> rank(count);
    std::vector<bool> eligible(count);
    for (std::size_t i = 0; i < count; ++i) {
        rank[i] = table.rows[first + i].i;
        eligible[i] = rank[i] < kSortStart;
    }
    applyArrangement(table.rows, first, selectionSortArrangement(rank, eligible));
}

FiberPatternResult PatternDisp3(const FiberPatternInput& in, const CrystalModel& m, ReflectionTable& table,
                                Int32 nref, Canvas& canvas) {
    FiberPatternResult out;
    if (in.H0 == 0 && in.K0 == 0 && in.L0 == 0) {
        out.refusal = "The fiber axis (0 0 0) has no direction: enter H, K and L.";
        return out;
    }
    const double g0Length = DHKL(m, in.H0, in.K0, in.L0);
    if (!(g0Length > 0)) {
        out.refusal = "The crystal has no reciprocal cell yet: enter the cell constants first.";
        return out;
    }
    const double R = in.R, sigma = in.Sigma;
    // The steps are R/|g|/10 degrees with |g| < 1.4142 R, so at least 0.07 degrees.
    if (R > 0 && 2 * std::abs(sigma) / (1 / 1.4142 / 10) > kMaxSweepSteps) {
        out.refusal = "The dispersion " + numericText(in.Sigma) +
                      " degrees is too wide to draw: enter a smaller dispersion.";
        return out;
    }
    const auto rows = static_cast<std::int32_t>(nref);
    if (rows >= 2 && table.rows.size() < static_cast<std::size_t>(rows) + 1)
        throw LimitError("The reflection table holds fewer rows than Nref");

    startPatternPicture(canvas, R);
    drawCentreSpot(canvas, in.Psize, in.labels);
    // Two reflections at least: with fewer there is nothing to sort against.
    if (rows < 2) return out;

    fiberSort(table, nref);
    // The strongest row: the last one after the sort (also when rows of
    // 1,000,000 or more stayed out of it).
    double strongest = table.rows[static_cast<std::size_t>(rows)].i;
    for (std::int32_t n = 2; n <= rows; ++n) strongest = std::max(strongest, static_cast<double>(table.rows[n].i));
    const bool withPower = !in.powerText.empty();
    const double normaliser =
        withPower ? std::pow(strongest, static_cast<double>(Real(leadingNumber(in.powerText)))) : strongest;

    // The pixel of a point, as the picture maps its scale (-R at the first
    // pixel, R at the last): a sweep darkens each pixel it crosses once.
    const double xPixels = (in.pixelWidth - 1) / (2 * R), yPixels = (in.pixelHeight - 1) / (2 * R);
    auto pixelOf = [&](double v, double perUnit) { return std::floor((v + R) * perUnit + 0.5); };
    const Real reach = 1.4142 * R;

    for (std::int32_t n = 2; n <= rows; ++n) {
        const Reflection& row = table.rows[static_cast<std::size_t>(n)];
        if (row.i <= 0.0) continue;
        const Real g = DHKL(m, row.h, row.k, row.l);
        if (!(g < reach)) continue;
        const Real cosChi = static_cast<double>(Product(m, row.h, row.k, row.l, in.H0, in.K0, in.L0)) / g / g0Length;
        const Real chi = ArcCos(cosChi);
        const double f = row.i / normaliser;
        const Real step = R / g / 10;

        auto arc = [&](Real centre, Real to, Real by) {
            // The sweep starts from the centre's pixel, as if it had been there.
            double lastX = pixelOf(0, xPixels), lastY = pixelOf(0, yPixels);
            sweep(centre, to, by, [&](Real t) {
                const double a = static_cast<double>(Real(t * kDeg)) + in.Rangle;
                const Real x = g * std::sin(a), y = g * std::cos(a);
                const double w = std::exp(-std::pow((centre - t) / sigma, 2));
                // Any level of 255 or more turns the pixel black.
                const double level = std::min(std::floor(255 * f * w), 255.0);
                const double px = pixelOf(x, xPixels), py = pixelOf(-y, yPixels);
                if (px == lastX && py == lastY) return;
                lastX = px;
                lastY = py;
                const Color under = canvas.point(x, y);
                const int blue = under < 0 ? 0 : under / 65536;
                const int d = std::min(255 - blue + static_cast<int>(std::isnan(level) ? 0 : level), 255);
                const int grey = 255 - d;
                canvas.pset(x, y, rgb(grey, grey, grey));
            });
        };
        arc(chi, chi - 2 * in.Sigma, -step);
        arc(chi, chi + 2 * in.Sigma, step);
        arc(-chi, -chi - 2 * in.Sigma, -step);
        arc(-chi, -chi + 2 * in.Sigma, step);

        if (in.labels) {
            const double b = -chi * kDeg + in.Rangle;
            canvas.pset(g * std::sin(b), g * std::cos(b));
            canvas.print(indexLabel(row.h, row.k, row.l));
        }
    }
    return out;
}

}  // namespace qx
