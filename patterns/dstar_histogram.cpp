#include "patterns/dstar_histogram.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <barrier>
#include <cmath>
#include <cstdint>
#include <exception>
#include <thread>

#include "crystal/number_text.h"

namespace qx {

namespace {

constexpr double kPiLaue = 3.14159;
constexpr double kBinWidth = 0.0002;  // 1/Å, the target step of the bins and of the offset grid

std::string dminText(double x) { return digitPattern(x, "0.00000"); }

// Half-size and step of one axis; the unbounded half-size is formed in
// double so that a very small crystallite reaches the cap instead of an overflow.
void axisGrid(double extent, double reciprocal, Int16& half, Real& step) {
    const double unbounded = std::floor((2 / extent) * reciprocal / kBinWidth) + 1;
    if (unbounded > kMaxGridHalfSize) {
        half = kMaxGridHalfSize;
        step = (2 / extent) / kMaxGridHalfSize;
    } else {
        half = Int16(unbounded);
        step = kBinWidth / reciprocal;
    }
}

// The offsets of one axis as the 32-bit loop from -half*step to +half*step
// makes them (rounding may drop the last one), with their Laue-grid index.
struct AxisOffsets {
    std::vector<float> x;
    std::vector<int> index;
};

AxisOffsets axisOffsets(int half, Real step) {
    AxisOffsets out;
    const double st = step;
    const float start = static_cast<float>(-half * st);
    const float end = static_cast<float>(half * st);
    const std::size_t most = static_cast<std::size_t>(2 * half + 3);
    for (float x = start; x <= end && out.x.size() < most; x = static_cast<float>(static_cast<double>(x) + st)) {
        const double i = std::floor(std::fabs(static_cast<double>(x) / st) + 0.5);
        if (i > half + 1) throw LimitError("Offset grid index out of range");
        out.x.push_back(x);
        out.index.push_back(static_cast<int>(i));
    }
    return out;
}

double laueFactor(double extent, double x) {
    if (x == 0) return extent * extent;
    const double s = std::sin(extent * kPiLaue * x);
    const double sx = std::sin(x * kPiLaue);
    return s * s / sx / sx;
}

float storeFloat(double v) {
    const float f = static_cast<float>(v);
    if (!std::isfinite(f))
        throw LimitError("P, Q and R are too large for the Laue function: lower them");
    return f;
}

struct Entry {
    std::int32_t bin;
    float weight;
};

// Everything the accumulation reads, fixed for one calculation.
struct Accumulation {
    const std::vector<float>& laue;
    AxisOffsets ox, oy, oz;
    int strideJ, strideI;  // Laue-grid strides
    double ar, br, cr, cg, ca, cb;
    double dmin;
    double nhist;
    int lastBin;
};

// The points of one reflection whose x offsets are a0..a1-1, in loop order;
// sink(bin, weight) gets each one whose bin is kept.  The squared length is
// the metric's sum, term for term in the same order; the terms that depend
// on one or two offsets are formed once.
template <typename Sink>
void reflectionPoints(const Accumulation& acc, const Reflection& r, std::size_t a0, std::size_t a1, Sink&& sink) {
    const std::size_t nb = acc.oy.x.size(), nc = acc.oz.x.size();
    const double H = Real(r.h), K = Real(r.k), L = Real(r.l);
    std::vector<double> kv(nb), lv(nc), B(nb), C(nc), KL(nb * nc);
    for (std::size_t b = 0; b < nb; ++b) {
        const double k = static_cast<float>(K + acc.oy.x[b]);
        kv[b] = k;
        B[b] = k * k * acc.br * acc.br;
    }
    for (std::size_t c = 0; c < nc; ++c) {
        const double l = static_cast<float>(L + acc.oz.x[c]);
        lv[c] = l;
        C[c] = l * l * acc.cr * acc.cr;
    }
    for (std::size_t b = 0; b < nb; ++b)
        for (std::size_t c = 0; c < nc; ++c) KL[b * nc + c] = 2 * kv[b] * lv[c] * acc.br * acc.cr * acc.ca;
    std::vector<double> LH(nc);
    for (std::size_t a = a0; a < a1; ++a) {
        const double h = static_cast<float>(H + acc.ox.x[a]);
        const double A = h * h * acc.ar * acc.ar;
        for (std::size_t c = 0; c < nc; ++c) LH[c] = 2 * lv[c] * h * acc.cr * acc.ar * acc.cb;
        const int baseI = acc.ox.index[a] * acc.strideI;
        for (std::size_t b = 0; b < nb; ++b) {
            const double HK = 2 * h * kv[b] * acc.ar * acc.br * acc.cg;
            const double AB = A + B[b];
            const double* kl = &KL[b * nc];
            const float* laueRow = &acc.laue[static_cast<std::size_t>(baseI + acc.oy.index[b] * acc.strideJ)];
            for (std::size_t c = 0; c < nc; ++c) {
                const double sum = AB + C[c] + HK + kl[c] + LH[c];
                if (sum < 0.0)
                    throw LimitError("The cell metric gives a negative squared length: check the cell angles");
                const double dstar = static_cast<float>(std::sqrt(sum));
                const double bin = std::floor(acc.dmin * dstar * acc.nhist);
                if (bin > acc.lastBin) continue;  // beyond the kept bins: dropped
                sink(static_cast<std::int32_t>(bin), laueRow[acc.oz.index[c]]);
            }
        }
    }
}

void accumulateSequential(const Accumulation& acc, const ReflectionTable& table, int nref, std::vector<float>& hist,
                          const HistProgress& progress) {
    for (int n = 1; n <= nref; ++n) {
        if (progress) progress(n);
        const Reflection& r = table.rows[static_cast<std::size_t>(n)];
        const double I = Real(r.i);
        reflectionPoints(acc, r, 0, acc.ox.x.size(), [&](std::int32_t bin, float w) {
            float& h = hist[static_cast<std::size_t>(bin)];
            h = static_cast<float>(h + I * w);
        });
    }
}

// Each reflection in two phases.  First every thread evaluates a slab of x
// offsets and sorts its points, in order, into one bucket per owning thread
// (bins go to threads in runs of 16).  Then every thread adds the buckets
// of its own bins, slab after slab: each bin sees its additions in the
// sequential order.
void accumulateParallel(const Accumulation& acc, const ReflectionTable& table, int nref, std::vector<float>& hist,
                        const HistProgress& progress, int threads) {
    const int T = threads;
    const std::size_t na = acc.ox.x.size();
    std::vector<std::vector<std::vector<Entry>>> buckets(static_cast<std::size_t>(T),
                                                         std::vector<std::vector<Entry>>(static_cast<std::size_t>(T)));
    std::vector<std::exception_ptr> errors(static_cast<std::size_t>(T));
    std::atomic<bool> failed{false};
    std::barrier sync(T);

    auto work = [&](int t) {
        const std::size_t a0 = na * static_cast<std::size_t>(t) / static_cast<std::size_t>(T);
        const std::size_t a1 = na * static_cast<std::size_t>(t + 1) / static_cast<std::size_t>(T);
        auto& mine = buckets[static_cast<std::size_t>(t)];
        for (int n = 1; n <= nref; ++n) {
            if (t == 0 && progress && !failed) {
                try {
                    progress(n);
                } catch (...) {
                    errors[0] = std::current_exception();
                    failed = true;
                }
            }
            for (auto& b : mine) b.clear();
            const Reflection& r = table.rows[static_cast<std::size_t>(n)];
            if (!failed) {
                try {
                    reflectionPoints(acc, r, a0, a1, [&](std::int32_t bin, float w) {
                        mine[static_cast<std::size_t>((bin >> 4) % T)].push_back({bin, w});
                    });
                } catch (...) {
                    errors[static_cast<std::size_t>(t)] = std::current_exception();
                    failed = true;
                }
            }
            sync.arrive_and_wait();
            if (!failed) {
                const double I = Real(r.i);
                for (int s = 0; s < T; ++s)
                    for (const Entry& e : buckets[static_cast<std::size_t>(s)][static_cast<std::size_t>(t)]) {
                        float& h = hist[static_cast<std::size_t>(e.bin)];
                        h = static_cast<float>(h + I * e.weight);
                    }
            }
            sync.arrive_and_wait();
        }
    };

    std::vector<std::thread> pool;
    for (int t = 1; t < T; ++t) pool.emplace_back(work, t);
    work(0);
    for (auto& th : pool) th.join();
    for (auto& e : errors)
        if (e) std::rethrow_exception(e);
}

// Below this many points per reflection the threads cost more than they save.
constexpr std::size_t kParallelPoints = 50000;

}  // namespace

DstarGridPlan planDstarHist(const CrystalModel& model, Real P, Real Q, Real R, const DstarHistKind& kind) {
    DstarGridPlan out;
    const double dmin = model.Dmin;
    if (!(dmin > 0)) {
        out.refusal = "Dmin must be greater than 0: enter a positive Dmin in the crystal data window and press Calc.";
        return out;
    }
    const std::array<std::pair<const char*, double>, 3> extents = {{{"P", P}, {"Q", Q}, {"R", R}}};
    for (const auto& [name, value] : extents)
        if (!(value > 0)) {
            out.refusal = std::string(name) + " must be greater than 0.";
            return out;
        }
    if (!(model.Ar > 0 && model.Br > 0 && model.Cr > 0)) {
        out.refusal = "The crystal has no cell metric yet: enter the cell and press Calc.";
        return out;
    }
    const double bins = std::floor(5000 / dmin);
    const int mostBins = 32767 - kind.margin;
    if (bins > mostBins) {
        out.refusal = "Dmin = " + dminText(dmin) + " A needs " + digitPattern(bins, "0") +
                      " histogram bins, more than " + std::to_string(mostBins) + ": raise Dmin above " +
                      dminText(5000.0 / (mostBins + 1)) + " A in the crystal data window and press Calc.";
        return out;
    }
    DstarGrid g;
    g.NHist = Int16(bins);
    g.lastBin = g.NHist + kind.margin;
    g.Dmin = model.Dmin;
    axisGrid(P, model.Ar, g.GridH, g.StepH);
    axisGrid(Q, model.Br, g.GridK, g.StepK);
    axisGrid(R, model.Cr, g.GridL, g.StepL);
    g.label = numericText(g.GridH) + numericText(g.GridK) + numericText(g.GridL);
    if (kind.formsGridProduct) {
        const long long product = static_cast<long long>(g.GridK) * g.GridH * g.GridL;
        if (product > 32767) {
            out.refusal = "The crystallite grid " + std::to_string(g.GridH) + " x " + std::to_string(g.GridK) +
                          " x " + std::to_string(g.GridL) + " has " + std::to_string(product) +
                          " points, more than 32767: raise P, Q or R.";
            return out;
        }
        g.GridProduct = Real(static_cast<int>(product));
    }
    out.grid = std::move(g);
    return out;
}

std::vector<float> laueGrid(const DstarGrid& g, Real P, Real Q, Real R) {
    const int ni = g.GridH + 2, nj = g.GridK + 2, nk = g.GridL + 2;
    std::vector<float> out(static_cast<std::size_t>(ni) * nj * nk, 0.0f);
    const double p = P, q = Q, r = R;
    std::vector<double> fy(static_cast<std::size_t>(g.GridK) + 1), fz(static_cast<std::size_t>(g.GridL) + 1);
    for (int j = 0; j <= g.GridK; ++j) fy[static_cast<std::size_t>(j)] = laueFactor(q, static_cast<float>(j * double(g.StepK)));
    for (int k = 0; k <= g.GridL; ++k) fz[static_cast<std::size_t>(k)] = laueFactor(r, static_cast<float>(k * double(g.StepL)));
    for (int i = 0; i <= g.GridH; ++i) {
        const double fx = laueFactor(p, static_cast<float>(i * double(g.StepH)));
        for (int j = 0; j <= g.GridK; ++j)
            for (int k = 0; k <= g.GridL; ++k) {
                float v = storeFloat(fx);
                v = storeFloat(v * fy[static_cast<std::size_t>(j)]);
                v = storeFloat(v * fz[static_cast<std::size_t>(k)]);
                v = storeFloat(v / p);
                v = storeFloat(v / p);
                v = storeFloat(v / q);
                v = storeFloat(v / q);
                v = storeFloat(v / r);
                v = storeFloat(v / r);
                out[(static_cast<std::size_t>(i) * nj + j) * nk + k] = v;
            }
    }
    return out;
}

std::vector<float> BuildDstarHist(const DstarGrid& g, const CrystalModel& model, const ReflectionTable& table,
                                  Int32 nref, Real P, Real Q, Real R, const HistProgress& progress, int threads) {
    const int count = std::min<int>(nref, static_cast<int>(table.rows.size()) - 1);
    const std::vector<float> laue = laueGrid(g, P, Q, R);
    Accumulation acc{laue,
                     axisOffsets(g.GridH, g.StepH),
                     axisOffsets(g.GridK, g.StepK),
                     axisOffsets(g.GridL, g.StepL),
                     g.GridL + 2,
                     (g.GridK + 2) * (g.GridL + 2),
                     model.Ar,
                     model.Br,
                     model.Cr,
                     model.CosGr,
                     model.CosAr,
                     model.CosBr,
                     g.Dmin,
                     static_cast<double>(g.NHist),
                     g.lastBin};
    std::vector<float> hist(static_cast<std::size_t>(g.lastBin) + 1, 0.0f);
    if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const std::size_t points = acc.ox.x.size() * acc.oy.x.size() * acc.oz.x.size();
    threads = std::min<int>(threads, static_cast<int>(acc.ox.x.size()));
    if (threads > 1 && points >= kParallelPoints && count > 0)
        accumulateParallel(acc, table, count, hist, progress, threads);
    else
        accumulateSequential(acc, table, std::max(count, 0), hist, progress);
    for (float v : hist)
        if (!std::isfinite(v)) throw LimitError("The histogram overflows: the intensities are too large");
    return hist;
}

}  // namespace qx
