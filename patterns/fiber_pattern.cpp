#include "patterns/fiber_pattern.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "crystal/metric.h"
#include "crystal/negligible_intensity.h"
#include "crystal/number_text.h"
#include "crystal/selection_order.h"
#include "patterns/index_label.h"
#include "patterns/pattern_picture.h"

namespace qx {

namespace {

constexpr double kSortStart = 1000000;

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

FiberDrawing planFiberPattern(const FiberPatternInput& in, const CrystalModel& m, ReflectionTable& table, Int32 nref) {
    FiberDrawing out;
    if (in.H0 == 0 && in.K0 == 0 && in.L0 == 0) {
        out.refusal = "The fiber axis (0 0 0) has no direction: enter H, K and L.";
        return out;
    }
    const double g0Length = reciprocalLength(m, in.H0, in.K0, in.L0);
    if (!(g0Length > 0)) {
        out.refusal = "The crystal has no reciprocal cell yet: enter the cell constants first.";
        return out;
    }
    const double R = in.R;
    // Beyond 180 degrees each arc closes into its circle: nothing more to show.
    const Real sigmaDrawn = static_cast<double>(in.Sigma) > kFiberWidestSigma ? Real(kFiberWidestSigma) : in.Sigma;
    const double sigma = sigmaDrawn;
    out.drawnSigma = sigmaDrawn;
    const auto rows = static_cast<std::int32_t>(nref);
    if (rows >= 2 && table.rows.size() < static_cast<std::size_t>(rows) + 1)
        throw LimitError("The reflection table holds fewer rows than Nref");

    // The strongest row of the list, and which rows are drawn at all: a row
    // far below the strongest is a reflection the symmetry forbids.
    double strongest = 0;
    for (std::int32_t n = 2; n <= rows; ++n) strongest = std::max(strongest, static_cast<double>(table.rows[n].i));
    const Real reach = 1.4142 * R;
    auto drawn = [&](const Reflection& row, Real& g) {
        if (row.i <= 0.0 || negligibleIntensity(row.i, strongest)) return false;
        g = reciprocalLength(m, row.h, row.k, row.l);
        return g < reach;
    };
    // The whole work of the redraw, every sweep of every arc, before anything is drawn.
    double steps = 0;
    int arcs = 0;
    for (std::int32_t n = 2; n <= rows; ++n) {
        Real g;
        if (!drawn(table.rows[static_cast<std::size_t>(n)], g)) continue;
        ++arcs;
        const double step = static_cast<double>(Real(R / g / 10));
        steps += 4 * (std::floor(2 * std::max(sigma, 0.0) / step) + 1);
    }
    if (steps > kFiberMaxSteps) {
        const double most = std::floor(sigma * kFiberMaxSteps / steps * 10) / 10;
        out.refusal = "\"Dispersion (degree)\" " + plainText(sigmaDrawn) + " over the " + plainText(arcs) +
                      " reflections in view takes " + digitPattern(steps, "0") + " drawing steps, more than " +
                      digitPattern(kFiberMaxSteps, "0") + ": enter a dispersion of at most " + plainText(Real(most)) +
                      " or zoom up.";
        return out;
    }
    // Two reflections at least: with fewer there is nothing to sort against.
    if (rows < 2) return out;

    fiberSort(table, nref);
    const double normaliser = in.power ? std::pow(strongest, static_cast<double>(*in.power)) : strongest;

    // The pixel of a point, as the picture maps its scale (-R at the first
    // pixel, R at the last): a sweep darkens each pixel it crosses once.
    const double xPixels = (in.pixelWidth - 1) / (2 * R), yPixels = (in.pixelHeight - 1) / (2 * R);
    auto pixelOf = [&](double v, double perUnit) { return std::floor((v + R) * perUnit + 0.5); };
    // The mark of each pixel of the picture, -1 while none.
    std::vector<std::int32_t> markAt(static_cast<std::size_t>(std::max(in.pixelWidth, 0)) *
                                         static_cast<std::size_t>(std::max(in.pixelHeight, 0)),
                                     -1);

    for (std::int32_t n = 2; n <= rows; ++n) {
        const Reflection& row = table.rows[static_cast<std::size_t>(n)];
        Real g;
        if (!drawn(row, g)) continue;
        const Real cosChi = static_cast<double>(reciprocalDot(m, row.h, row.k, row.l, in.H0, in.K0, in.L0)) / g / g0Length;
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
                if (px < 0 || py < 0 || px >= in.pixelWidth || py >= in.pixelHeight) return;  // off the picture
                std::int32_t& at = markAt[static_cast<std::size_t>(py) * static_cast<std::size_t>(in.pixelWidth) +
                                          static_cast<std::size_t>(px)];
                if (at < 0) {
                    at = static_cast<std::int32_t>(out.marks.size());
                    out.marks.push_back({x, y, 0});
                }
                // Each visit darkens by its level; past 255 the pixel is black.
                int& sum = out.marks[static_cast<std::size_t>(at)].level;
                sum = std::min(sum + static_cast<int>(std::isnan(level) ? 0 : level), 255);
            });
        };
        arc(chi, chi - 2 * sigmaDrawn, -step);
        arc(chi, chi + 2 * sigmaDrawn, step);
        arc(-chi, -chi - 2 * sigmaDrawn, -step);
        arc(-chi, -chi + 2 * sigmaDrawn, step);

        if (in.labels) {
            const double b = -chi * kDeg + in.Rangle;
            out.labels.push_back({g * std::sin(b), g * std::cos(b), indexLabel(row.h, row.k, row.l)});
        }
    }
    return out;
}

void paintFiberPattern(const FiberPatternInput& in, const FiberDrawing& drawing, Canvas& canvas) {
    if (!drawing.refusal.empty()) return;
    startPatternPicture(canvas, in.R);
    drawCentreSpot(canvas, in.Psize, in.labels);
    // Darkness adds up: a pixel goes as much darker than what lies under it
    // (the centre spot, or white) as its arcs' levels together.
    for (const FiberDrawing::Mark& mark : drawing.marks) {
        const Color under = canvas.point(mark.x, mark.y);
        const int blue = under < 0 ? 0 : under / 65536;
        const int grey = std::max(blue - mark.level, 0);
        canvas.pset(mark.x, mark.y, rgb(grey, grey, grey));
    }
    // A label is a point in the foreground colour at its arc's centre, then the indices.
    for (const FiberDrawing::Label& label : drawing.labels) {
        canvas.pset(label.x, label.y);
        canvas.print(label.text);
    }
}

FiberPatternResult drawFiberPattern(const FiberPatternInput& in, const CrystalModel& m, ReflectionTable& table,
                                    Int32 nref, Canvas& canvas) {
    const FiberDrawing drawing = planFiberPattern(in, m, table, nref);
    paintFiberPattern(in, drawing, canvas);
    return {drawing.refusal, drawing.drawnSigma};
}

}  // namespace qx
