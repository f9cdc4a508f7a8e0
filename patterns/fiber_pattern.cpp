#include "patterns/fiber_pattern.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "crystal/metric.h"
#include "crystal/negligible_intensity.h"
#include "crystal/number_text.h"
#include "crystal/parallel_rows.h"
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

// Beyond 180 degrees each arc closes into its circle: nothing more to show.
Real drawnSigmaOf(Real sigma) { return static_cast<double>(sigma) > kFiberWidestSigma ? Real(kFiberWidestSigma) : sigma; }

// The sweep step of a reflection's arcs, degrees.
Real sweepStep(double R, Real g) { return R / g / 10; }

// The steps of the four sweeps of one reflection.
double arcSteps(double R, Real g, double sigma) {
    return 4 * (std::floor(2 * std::max(sigma, 0.0) / static_cast<double>(sweepStep(R, g))) + 1);
}

// A row that is drawn, and its 1/d.
struct ArcRow {
    std::int32_t n;
    Real g;
};

// The rows of the list (1..nref) that are drawn, in list order, and the
// strongest intensity of the list.  A row far below the strongest is a
// reflection the symmetry forbids; one at 1.4142 R or more lies beyond the
// picture's corners.
struct RowsInView {
    double strongest = 0;
    std::vector<ArcRow> rows;
};

RowsInView rowsInView(double R, const CrystalModel& m, const ReflectionTable& table, std::int32_t nref) {
    RowsInView out;
    for (std::int32_t n = 1; n <= nref; ++n)
        out.strongest = std::max(out.strongest, static_cast<double>(table.rows[static_cast<std::size_t>(n)].i));
    const Real reach = 1.4142 * R;
    for (std::int32_t n = 1; n <= nref; ++n) {
        const Reflection& row = table.rows[static_cast<std::size_t>(n)];
        if (row.i <= 0.0 || negligibleIntensity(row.i, out.strongest)) continue;
        const Real g = reciprocalLength(m, row.h, row.k, row.l);
        if (g > 0.0 && g < reach) out.rows.push_back({n, g});
    }
    return out;
}

double stepsOf(const std::vector<ArcRow>& rows, double R, double sigma) {
    double steps = 0;
    for (const ArcRow& r : rows) steps += arcSteps(R, r.g, sigma);
    return steps;
}

// The widest dispersion, to a tenth of a degree, whose redraw stays within
// the step limit; none when even a dispersion of 0 does not.
std::optional<double> widestSigmaWithin(const std::vector<ArcRow>& rows, double R) {
    if (stepsOf(rows, R, 0) > kFiberMaxSteps) return std::nullopt;
    int lo = 0, hi = static_cast<int>(kFiberWidestSigma * 10);
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (stepsOf(rows, R, mid / 10.0) <= kFiberMaxSteps)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo / 10.0;
}

std::string tooMuchWork(Real sigmaDrawn, std::size_t arcs, double steps, std::optional<double> widest) {
    std::string out = "\"Dispersion (degree)\" " + plainText(sigmaDrawn) + " over the " +
                      plainText(static_cast<int>(arcs)) + " reflections in view takes " + digitPattern(steps, "0") +
                      " drawing steps, more than the " + digitPattern(kFiberMaxSteps, "0") +
                      " that draw in about 10 seconds: ";
    if (widest) out += "enter a dispersion of at most " + plainText(Real(*widest)) + ", or ";
    return out + "enter a larger \"Dmin(A)\" in the crystal data window and press Calc there, for a shorter list.";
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

double fiberPatternSteps(const FiberPatternInput& in, const CrystalModel& m, const ReflectionTable& table, Int32 nref) {
    const auto rows = static_cast<std::int32_t>(nref);
    if (rows < 1 || table.rows.size() < static_cast<std::size_t>(rows) + 1) return 0;
    return stepsOf(rowsInView(in.R, m, table, rows).rows, in.R, drawnSigmaOf(in.Sigma));
}

FiberDrawing planFiberPattern(const FiberPatternInput& in, const CrystalModel& m, ReflectionTable& table, Int32 nref,
                              const std::function<void(double)>& progress, int threads) {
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
    const Real sigmaDrawn = drawnSigmaOf(in.Sigma);
    const double sigma = sigmaDrawn;
    out.drawnSigma = sigmaDrawn;
    const auto rows = static_cast<std::int32_t>(nref);
    if (rows < 1) return out;
    if (table.rows.size() < static_cast<std::size_t>(rows) + 1)
        throw LimitError("The reflection table holds fewer rows than Nref");

    // The whole work of the redraw, every sweep of every arc, before anything is drawn.
    const RowsInView before = rowsInView(R, m, table, rows);
    const double steps = stepsOf(before.rows, R, sigma);
    if (steps > kFiberMaxSteps) {
        out.refusal = tooMuchWork(sigmaDrawn, before.rows.size(), steps, widestSigmaWithin(before.rows, R));
        return out;
    }

    fiberSort(table, nref);
    // The sort moved the rows: which are drawn stays, their places changed.
    const RowsInView view = rowsInView(R, m, table, rows);
    const double normaliser = in.power ? std::pow(view.strongest, static_cast<double>(*in.power)) : view.strongest;

    // The pixel of a point, as the picture maps its scale (-R at the first
    // pixel, R at the last): a sweep darkens each pixel it crosses once.
    const int width = std::max(in.pixelWidth, 0), height = std::max(in.pixelHeight, 0);
    const double xPixels = (width - 1) / (2 * R), yPixels = (height - 1) / (2 * R);
    auto pixelOf = [&](double v, double perUnit) { return std::floor((v + R) * perUnit + 0.5); };
    const std::size_t cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);

    // The darkness each pixel gets, summed up to 255.  Darkness adds up in
    // any order, so the reflections are shared out over threads, each with
    // pictures of its own that are added together at the end.
    using Darkness = std::vector<std::uint8_t>;
    std::vector<Darkness> pictures;
    std::mutex picturesLock;
    std::atomic<double> done{0};
    auto drawRow = [&](const ArcRow& arcRow, Darkness& dark) {
        const Reflection& row = table.rows[static_cast<std::size_t>(arcRow.n)];
        const Real g = arcRow.g;
        const Real cosChi = static_cast<double>(reciprocalDot(m, row.h, row.k, row.l, in.H0, in.K0, in.L0)) / g / g0Length;
        const Real chi = ArcCos(cosChi);
        const double f = row.i / normaliser;
        const Real step = sweepStep(R, g);
        auto arc = [&](Real centre, Real to, Real by) {
            // The sweep starts from the centre's pixel, as if it had been there.
            double lastX = pixelOf(0, xPixels), lastY = pixelOf(0, yPixels);
            sweep(centre, to, by, [&](Real t) {
                const double a = static_cast<double>(Real(t * kDeg)) + in.Rangle;
                const Real x = g * std::sin(a), y = g * std::cos(a);
                const double px = pixelOf(x, xPixels), py = pixelOf(-y, yPixels);
                if (px == lastX && py == lastY) return;
                lastX = px;
                lastY = py;
                if (px < 0 || py < 0 || px >= width || py >= height) return;  // off the picture
                const double w = std::exp(-std::pow((centre - t) / sigma, 2));
                // Any level of 255 or more turns the pixel black.
                const double level = std::min(std::floor(255 * f * w), 255.0);
                if (!(level > 0)) return;
                std::uint8_t& at = dark[static_cast<std::size_t>(py) * static_cast<std::size_t>(width) +
                                        static_cast<std::size_t>(px)];
                at = static_cast<std::uint8_t>(std::min(at + static_cast<int>(level), 255));
            });
        };
        arc(chi, chi - 2 * sigmaDrawn, -step);
        arc(chi, chi + 2 * sigmaDrawn, step);
        arc(-chi, -chi - 2 * sigmaDrawn, -step);
        arc(-chi, -chi + 2 * sigmaDrawn, step);
    };
    parallelRows(view.rows.size(), static_cast<unsigned>(std::max(threads, 0)), 1,
                 [&](std::size_t begin, std::size_t end) {
                     Darkness dark;
                     {
                         const std::lock_guard<std::mutex> hold(picturesLock);
                         if (!pictures.empty()) {
                             dark = std::move(pictures.back());
                             pictures.pop_back();
                         }
                     }
                     if (dark.empty()) dark.assign(cells, 0);
                     for (std::size_t i = begin; i < end; ++i) {
                         drawRow(view.rows[i], dark);
                         if (progress) {
                             const double share = arcSteps(R, view.rows[i].g, sigma) / std::max(steps, 1.0);
                             progress(std::min(done.fetch_add(share) + share, 1.0));
                         }
                     }
                     const std::lock_guard<std::mutex> hold(picturesLock);
                     pictures.push_back(std::move(dark));
                 });

    // Each darkened pixel once, marked at its centre.
    Darkness total(cells, 0);
    for (const Darkness& dark : pictures)
        for (std::size_t i = 0; i < cells; ++i) total[i] = static_cast<std::uint8_t>(std::min(total[i] + dark[i], 255));
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px) {
            const int level = total[static_cast<std::size_t>(py) * static_cast<std::size_t>(width) + px];
            if (level > 0) out.marks.push_back({px / xPixels - R, R - py / yPixels, level});
        }

    if (in.labels) {
        // One label per pixel and its neighbours: equivalent reflections
        // print their indices at one place, over one another.
        std::set<std::pair<long long, long long>> labelled;
        for (const ArcRow& arcRow : view.rows) {
            const Reflection& row = table.rows[static_cast<std::size_t>(arcRow.n)];
            const Real g = arcRow.g;
            const Real cosChi = static_cast<double>(reciprocalDot(m, row.h, row.k, row.l, in.H0, in.K0, in.L0)) / g / g0Length;
            const Real chi = ArcCos(cosChi);
            const double b = -chi * kDeg + in.Rangle;
            const double x = g * std::sin(b), y = g * std::cos(b);
            const double px = pixelOf(x, xPixels), py = pixelOf(-y, yPixels);
            if (std::isfinite(px) && std::isfinite(py) && std::abs(px) < 1e15 && std::abs(py) < 1e15) {
                const auto ix = static_cast<long long>(px), iy = static_cast<long long>(py);
                bool taken = false;
                for (long long dy = -1; dy <= 1 && !taken; ++dy)
                    for (long long dx = -1; dx <= 1 && !taken; ++dx) taken = labelled.count({ix + dx, iy + dy}) > 0;
                if (taken) continue;
                labelled.insert({ix, iy});
            }
            out.labels.push_back({x, y, indexLabel(row.h, row.k, row.l)});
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
