#include "patterns/dstar_histogram.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

#include "crystal/metric.h"
#include "crystal/number_text.h"
#include "crystal/parallel_rows.h"

namespace qx {

std::string noReflectionInRangeMessage(std::string_view range, std::string_view widen) {
    return "No reflection falls in " + std::string(range) + ": widen " + std::string(widen) + ".";
}

bool histogramHasIntensity(const std::vector<float>& hist) {
    return std::any_of(hist.begin(), hist.end(), [](float v) { return v != 0; });
}

namespace {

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
    const double s = std::sin(extent * kPi * x);
    const double sx = std::sin(x * kPi);
    return s * s / sx / sx;
}

float storeFloat(double v) {
    const float f = static_cast<float>(v);
    if (!std::isfinite(f))
        throw LimitError("P, Q and R are too large for the Laue function: lower them");
    return f;
}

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

// The squared reciprocal length of (h, k, l) by the metric.
double squaredLength(const Accumulation& acc, double h, double k, double l) {
    return h * h * acc.ar * acc.ar + k * k * acc.br * acc.br + l * l * acc.cr * acc.cr +
           2 * h * k * acc.ar * acc.br * acc.cg + 2 * k * l * acc.br * acc.cr * acc.ca +
           2 * l * h * acc.cr * acc.ar * acc.cb;
}

// The longest offset (x, y, z) with |x| <= X, |y| <= Y, |z| <= Z: the squared
// length is convex, so it is longest at a corner of the box.
double longestOffset(const Accumulation& acc, double X, double Y, double Z) {
    double most = 0;
    for (const double sy : {-1.0, 1.0})
        for (const double sz : {-1.0, 1.0}) most = std::max(most, squaredLength(acc, X, sy * Y, sz * Z));
    return std::sqrt(most);
}

// The bins a pass keeps: all of them, or those of one thread.
struct BinWindow {
    int lo = 0, hi = 0;
    bool all = true;
};

// Bins within this many of a window's edge are evaluated exactly before they
// are kept or left: far more than the rounding of the culling estimate.
constexpr double kCullMargin = 3;

// The offsets c of one row (fixed h and k) that can fall in the window:
// the squared length is convex in l, and l grows with c, so the row is
// falling then rising and the wanted part is at most two runs of c.
struct RowCull {
    double qa, qb, q0;  // q(l) = qa l² + qb l + q0, the squared length
    double qlo, qhi;    // q of the window's edges with the margin
    const std::vector<double>& lv;

    double q(std::size_t c) const {
        const double l = lv[c];
        return qa * l * l + qb * l + q0;
    }
    // First c in [from, to) where pred holds, pred false then true over the
    // run.  The search walks from a guess, which is nearly always within a
    // step or two, and halves the rest of the range when it is not.
    template <typename Pred>
    std::size_t firstWhere(std::size_t from, std::size_t to, std::size_t guess, Pred pred) const {
        if (from >= to) return from;
        guess = std::clamp(guess, from, to - 1);
        if (pred(guess)) {
            to = guess;  // the answer is at most guess
            for (int step = 0; step < 3 && to > from; ++step) {
                if (!pred(to - 1)) return to;
                --to;
            }
        } else {
            from = guess + 1;
            for (int step = 0; step < 3 && from < to; ++step) {
                if (pred(from)) return from;
                ++from;
            }
        }
        while (from < to) {
            const std::size_t mid = from + (to - from) / 2;
            if (pred(mid))
                to = mid;
            else
                from = mid + 1;
        }
        return from;
    }
    // The c nearest to l, taking the offsets as evenly spaced.
    std::size_t nearest(double l) const {
        const std::size_t n = lv.size();
        const double span = lv.back() - lv.front();
        if (n < 2 || !(span > 0)) return 0;
        const double c = std::round((l - lv.front()) / span * static_cast<double>(n - 1));
        return static_cast<std::size_t>(std::clamp(c, 0.0, static_cast<double>(n - 1)));
    }
    // The c nearest to where q crosses t on the falling (sign -1) or rising
    // (sign +1) side; 0 when q never reaches t.
    std::size_t crossing(double t, double sign) const {
        const double disc = qb * qb - 4 * qa * (q0 - t);
        if (!(disc >= 0)) return 0;
        return nearest((-qb + sign * std::sqrt(disc)) / (2 * qa));
    }
    // Appends the runs [c0, c1) to evaluate.  Most rows lie wholly inside
    // or wholly outside the window: their extremes decide them without a search.
    void runs(std::vector<std::pair<std::size_t, std::size_t>>& out) const {
        const std::size_t n = lv.size();
        if (n == 0) return;
        const double vertex = -qb / (2 * qa);
        const double lmin = std::clamp(vertex, lv.front(), lv.back());
        const double lowest = qa * lmin * lmin + qb * lmin + q0;
        const double highest = std::max(q(0), q(n - 1));
        if (highest < qlo || lowest > qhi) return;
        if (lowest >= qlo && highest <= qhi) {
            out.emplace_back(0, n);
            return;
        }
        const std::size_t cv = firstWhere(0, n, nearest(vertex), [&](std::size_t c) { return lv[c] >= vertex; });
        // Falling part [0, cv): q <= qhi from some c on, q >= qlo up to some c.
        const std::size_t f0 = firstWhere(0, cv, crossing(qhi, -1), [&](std::size_t c) { return q(c) <= qhi; });
        const std::size_t f1 = firstWhere(0, cv, crossing(qlo, -1), [&](std::size_t c) { return q(c) < qlo; });
        if (f0 < f1) out.emplace_back(f0, f1);
        // Rising part [cv, n): q >= qlo from some c on, q <= qhi up to some c.
        const std::size_t r0 = firstWhere(cv, n, crossing(qlo, 1), [&](std::size_t c) { return q(c) >= qlo; });
        const std::size_t r1 = firstWhere(cv, n, crossing(qhi, 1), [&](std::size_t c) { return q(c) > qhi; });
        if (r0 < r1) out.emplace_back(r0, r1);
    }
};

// Bins of n points of one row: the squared length summed term for term in
// the metric's order, its root rounded to 32 bits, then floor(Dmin d* NHist).
// d* is never negative, so truncation is the floor; a bin past 2^30 is kept
// at 2^30, past every window.  True when a squared length is negative.
// Four points at a time with AVX, else two with SSE2: the same operations
// in the same order, each rounded alike, so the bins are the same.
constexpr double kBinCap = 1073741824.0;

// The points c.. of a row one at a time: the vector loops' remainder.
inline bool rowBinsFrom(std::size_t c, double AB, double HK, const double* C, const double* KL, const double* LH,
                        std::size_t n, double dmin, double nhist, std::int32_t* bins) {
    bool negative = false;
    for (; c < n; ++c) {
        const double sum = AB + C[c] + HK + KL[c] + LH[c];
        negative |= sum < 0.0;
        const double dstar = static_cast<float>(std::sqrt(std::max(sum, 0.0)));
        bins[c] = static_cast<std::int32_t>(std::min(dmin * dstar * nhist, kBinCap));
    }
    return negative;
}

#if defined(__GNUC__) && defined(__x86_64__)
#define QX_ROW_BINS_AVX 1
// Four points at a time, on processors with AVX (looked up once): the same
// operations, each rounded alike.  No fused multiply-add is enabled, so
// none is formed.
__attribute__((target("avx"))) bool rowBinsAvx(double AB, double HK, const double* C, const double* KL,
                                               const double* LH, std::size_t n, double dmin, double nhist,
                                               std::int32_t* bins) {
    const __m256d ab = _mm256_set1_pd(AB), hk = _mm256_set1_pd(HK), zero = _mm256_setzero_pd();
    const __m256d dm = _mm256_set1_pd(dmin), nh = _mm256_set1_pd(nhist), cap = _mm256_set1_pd(kBinCap);
    int below = 0;
    std::size_t c = 0;
    for (; c + 4 <= n; c += 4) {
        __m256d sum = _mm256_add_pd(ab, _mm256_loadu_pd(C + c));
        sum = _mm256_add_pd(sum, hk);
        sum = _mm256_add_pd(sum, _mm256_loadu_pd(KL + c));
        sum = _mm256_add_pd(sum, _mm256_loadu_pd(LH + c));
        below |= _mm256_movemask_pd(_mm256_cmp_pd(sum, zero, _CMP_LT_OQ));
        const __m256d dstar = _mm256_cvtps_pd(_mm256_cvtpd_ps(_mm256_sqrt_pd(_mm256_max_pd(sum, zero))));
        const __m256d bin = _mm256_min_pd(_mm256_mul_pd(_mm256_mul_pd(dm, dstar), nh), cap);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(bins + c), _mm256_cvttpd_epi32(bin));
    }
    bool negative = below != 0;
    negative |= rowBinsFrom(c, AB, HK, C, KL, LH, n, dmin, nhist, bins);
    return negative;
}

const bool kHasAvx = __builtin_cpu_supports("avx");
#endif

bool rowBins(double AB, double HK, const double* C, const double* KL, const double* LH, std::size_t n, double dmin,
             double nhist, std::int32_t* bins) {
#if defined(QX_ROW_BINS_AVX)
    if (kHasAvx) return rowBinsAvx(AB, HK, C, KL, LH, n, dmin, nhist, bins);
#endif
    bool negative = false;
    std::size_t c = 0;
#if defined(__SSE2__)
    const __m128d ab = _mm_set1_pd(AB), hk = _mm_set1_pd(HK), zero = _mm_setzero_pd();
    const __m128d dm = _mm_set1_pd(dmin), nh = _mm_set1_pd(nhist), cap = _mm_set1_pd(kBinCap);
    int below = 0;
    for (; c + 2 <= n; c += 2) {
        __m128d sum = _mm_add_pd(ab, _mm_loadu_pd(C + c));
        sum = _mm_add_pd(sum, hk);
        sum = _mm_add_pd(sum, _mm_loadu_pd(KL + c));
        sum = _mm_add_pd(sum, _mm_loadu_pd(LH + c));
        below |= _mm_movemask_pd(_mm_cmplt_pd(sum, zero));
        const __m128d dstar = _mm_cvtps_pd(_mm_cvtpd_ps(_mm_sqrt_pd(_mm_max_pd(sum, zero))));
        const __m128d bin = _mm_min_pd(_mm_mul_pd(_mm_mul_pd(dm, dstar), nh), cap);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(bins + c), _mm_cvttpd_epi32(bin));
    }
    negative = below != 0;
#endif
    negative |= rowBinsFrom(c, AB, HK, C, KL, LH, n, dmin, nhist, bins);
    return negative;
}

// Adds the points [c0, c1) of one row that fall in bins lo..hi, in order.
// Each addition is the 32-bit bin plus the double product, rounded back to
// 32 bits.
inline void addRow(const std::int32_t* bins, const int* laueIndex, const float* laueRow, double I, std::size_t c0,
                   std::size_t c1, int lo, int hi, float* hist) {
    for (std::size_t c = c0; c < c1; ++c) {
        const std::int32_t bin = bins[c];
        if (bin < lo || bin > hi) continue;  // another thread's, or beyond the kept bins
        hist[bin] = static_cast<float>(hist[bin] + I * laueRow[laueIndex[c]]);
    }
}

// The points of one reflection of intensity I in loop order, added to the
// bins of the window (and kept at all).  The squared length is the metric's
// sum, term for term in the same order; the terms that depend on one or two
// offsets are formed once.  With a window, planes, rows or runs of a row
// that cannot reach it are skipped by an estimate with a margin; every point
// that is kept is evaluated exactly.
void reflectionPoints(const Accumulation& acc, const Reflection& r, const BinWindow& window, double I, float* hist) {
    const std::size_t na = acc.ox.x.size(), nb = acc.oy.x.size(), nc = acc.oz.x.size();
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
    const int lo = window.all ? 0 : window.lo;
    const int hi = window.all ? acc.lastBin : std::min(window.hi, acc.lastBin);
    const double perBin = acc.dmin * acc.nhist;  // bins per 1/Å
    const double dlo = std::max(0.0, (lo - kCullMargin) / perBin), dhi = (hi + 1 + kCullMargin) / perBin;
    // A plane of fixed h lies within this distance of its point (h, K, L).
    const double planeReach = longestOffset(acc, 0, std::max(std::fabs(kv.front() - K), std::fabs(kv.back() - K)),
                                            std::max(std::fabs(lv.front() - L), std::fabs(lv.back() - L)));
    const int* laueIndex = acc.oz.index.data();
    std::vector<double> LH(nc);
    std::vector<std::int32_t> bins(nc);
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    for (std::size_t a = 0; a < na; ++a) {
        const double h = static_cast<float>(H + acc.ox.x[a]);
        const double A = h * h * acc.ar * acc.ar;
        if (!window.all) {
            const double q = squaredLength(acc, h, K, L);
            const double centre = std::sqrt(std::max(q, 0.0));
            if (q >= 0 && (centre + planeReach < dlo || centre - planeReach > dhi)) continue;
        }
        for (std::size_t c = 0; c < nc; ++c) LH[c] = 2 * lv[c] * h * acc.cr * acc.ar * acc.cb;
        const int baseI = acc.ox.index[a] * acc.strideI;
        for (std::size_t b = 0; b < nb; ++b) {
            const double HK = 2 * h * kv[b] * acc.ar * acc.br * acc.cg;
            const double AB = A + B[b];
            runs.clear();
            if (window.all) {
                runs.emplace_back(0, nc);
            } else {
                const RowCull cull{acc.cr * acc.cr,
                                   2 * kv[b] * acc.br * acc.cr * acc.ca + 2 * h * acc.cr * acc.ar * acc.cb,
                                   AB + HK,
                                   dlo * dlo,
                                   dhi * dhi,
                                   lv};
                cull.runs(runs);
            }
            const double* kl = &KL[b * nc];
            const float* laueRow = &acc.laue[static_cast<std::size_t>(baseI + acc.oy.index[b] * acc.strideJ)];
            for (const auto& [c0, c1] : runs) {
                // First every bin of the run, two at a time, then the
                // additions in order.
                if (rowBins(AB, HK, C.data() + c0, kl + c0, LH.data() + c0, c1 - c0, acc.dmin, acc.nhist,
                            bins.data() + c0))
                    throw LimitError("The cell metric gives a negative squared length: check the cell angles");
                addRow(bins.data(), laueIndex, laueRow, I, c0, c1, lo, hi, hist);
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
        if (I == 0) continue;  // adds 0 to every bin it reaches
        reflectionPoints(acc, r, BinWindow{}, I, hist.data());
    }
}

// Bins around a reflection's own d* that its offsets can reach.
struct ReflectionReach {
    int lo, hi;
};

// A row that adds to no bin: it meets no thread's window.
constexpr ReflectionReach kReachesNoBin{std::numeric_limits<int>::max(), -1};

ReflectionReach reach(const Accumulation& acc, const Reflection& r) {
    const double centre = std::sqrt(std::max(squaredLength(acc, Real(r.h), Real(r.k), Real(r.l)), 0.0));
    const double spread =
        longestOffset(acc, std::fabs(acc.ox.x.front()), std::fabs(acc.oy.x.front()), std::fabs(acc.oz.x.front()));
    const double perBin = acc.dmin * acc.nhist;
    return {static_cast<int>(std::floor(std::max(0.0, centre - spread) * perBin - kCullMargin)),
            static_cast<int>(std::min<double>(std::floor((centre + spread) * perBin + kCullMargin), acc.lastBin))};
}

// Adds to load[bin] the points of one reflection counted on a coarse
// subgrid of its offsets (every stride-th along each axis): where its points
// crowd, near its own d*, and how many there are.
void sampleLoad(const Accumulation& acc, const Reflection& r, std::vector<double>& load) {
    const double H = Real(r.h), K = Real(r.k), L = Real(r.l);
    const double perBin = acc.dmin * acc.nhist;
    auto stride = [](std::size_t n) { return std::max<std::size_t>(1, n / 16); };
    const std::size_t sa = stride(acc.ox.x.size()), sb = stride(acc.oy.x.size()), sc = stride(acc.oz.x.size());
    const double weight = static_cast<double>(sa * sb * sc);
    for (std::size_t a = 0; a < acc.ox.x.size(); a += sa) {
        const double h = H + acc.ox.x[a];
        for (std::size_t b = 0; b < acc.oy.x.size(); b += sb) {
            const double k = K + acc.oy.x[b];
            for (std::size_t c = 0; c < acc.oz.x.size(); c += sc) {
                const double l = L + acc.oz.x[c];
                const double bin = std::floor(std::sqrt(std::max(squaredLength(acc, h, k, l), 0.0)) * perBin);
                load[static_cast<std::size_t>(std::clamp(bin, 0.0, static_cast<double>(acc.lastBin)))] += weight;
            }
        }
    }
}

// Windows per thread: enough that a thread left with a light share takes
// another, few enough that the rows each window re-reads stay cheap.
constexpr int kWindowsPerThread = 2;

// The bins cut into `parts` runs ("windows") of about the same load, in bin
// order, with each window's load.
struct BinWindows {
    std::vector<BinWindow> windows;
    std::vector<double> load;
};

// Each cut goes where the points are sparsest within half a share of its
// even place: rows that cross a window's edge are read by both windows'
// threads, so edges in the gaps between the shells of d* save work.
BinWindows cutWindows(const std::vector<double>& load, int lastBin, int parts) {
    double total = 0;
    for (double v : load) total += v;
    std::vector<double> upTo(load.size());
    double running = 0;
    for (std::size_t b = 0; b < load.size(); ++b) upTo[b] = running += load[b];
    const double share = total / parts;
    BinWindows out;
    int start = 0;
    double taken = 0;
    for (int k = 1; k < parts; ++k) {
        const double target = share * k;
        int best = -1;
        for (int b = start; b < lastBin && upTo[static_cast<std::size_t>(b)] <= target + share / 2; ++b) {
            const double at = upTo[static_cast<std::size_t>(b)];
            if (at < target - share / 2) continue;
            if (best < 0 || load[static_cast<std::size_t>(b)] < load[static_cast<std::size_t>(best)] ||
                (load[static_cast<std::size_t>(b)] == load[static_cast<std::size_t>(best)] &&
                 std::fabs(at - target) < std::fabs(upTo[static_cast<std::size_t>(best)] - target)))
                best = b;
        }
        if (best < 0) continue;  // one bin holds more than a share: no cut near here
        out.windows.push_back({start, best, false});
        out.load.push_back(upTo[static_cast<std::size_t>(best)] - taken);
        taken = upTo[static_cast<std::size_t>(best)];
        start = best + 1;
    }
    out.windows.push_back({start, lastBin, false});
    out.load.push_back(total - taken);
    return out;
}

// The bins are cut into windows holding about the same number of points, by
// a sample of each reflection's points.  The threads take the windows from
// a queue, heaviest first; for a window, a thread takes every reflection
// that reaches its bins, in list order, and adds only the points that fall
// in those bins: each bin sees its additions in the sequential order, and
// the threads never wait for one another.
void accumulateParallel(const Accumulation& acc, const ReflectionTable& table, int nref, std::vector<float>& hist,
                        const HistProgress& progress, int threads) {
    const int T = threads;
    // A row of intensity 0 reaches no bin: it adds 0 wherever it lands.
    std::vector<ReflectionReach> reaches;
    std::vector<double> load(static_cast<std::size_t>(acc.lastBin) + 1, 0.0);
    for (int n = 1; n <= nref; ++n) {
        const Reflection& r = table.rows[static_cast<std::size_t>(n)];
        const bool adds = Real(r.i) != 0;
        reaches.push_back(adds ? reach(acc, r) : kReachesNoBin);
        if (adds) sampleLoad(acc, r, load);
    }
    const BinWindows cut = cutWindows(load, acc.lastBin, T * kWindowsPerThread);
    const std::vector<BinWindow>& windows = cut.windows;
    std::vector<int> order(windows.size());
    for (std::size_t w = 0; w < order.size(); ++w) order[w] = static_cast<int>(w);
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        return cut.load[static_cast<std::size_t>(x)] > cut.load[static_cast<std::size_t>(y)];
    });

    const int W = static_cast<int>(windows.size());
    std::vector<std::atomic<int>> done(static_cast<std::size_t>(W));
    std::atomic<bool> failed{false};
    runTasks(
        static_cast<std::size_t>(W), static_cast<unsigned>(std::min(T, W)),
        [&](std::size_t q) {
            const int w = order[q];
            const BinWindow& win = windows[static_cast<std::size_t>(w)];
            try {
                for (int n = 1; n <= nref && !failed; ++n) {
                    const ReflectionReach& rr = reaches[static_cast<std::size_t>(n - 1)];
                    if (rr.hi >= win.lo && rr.lo <= win.hi) {
                        const Reflection& r = table.rows[static_cast<std::size_t>(n)];
                        reflectionPoints(acc, r, win, Real(r.i), hist.data());
                    }
                    done[static_cast<std::size_t>(w)] = n;
                }
            } catch (...) {
                failed = true;  // the other windows stop at their next row
                throw;
            }
        },
        // The calling thread reports how far the windows are, on average.
        progress ? std::function<void()>([&] {
            long long sumDone = 0;
            for (const auto& d : done) sumDone += d.load();
            try {
                progress(static_cast<int>(std::max<long long>(1, sumDone / W)));
            } catch (...) {
                failed = true;
                throw;
            }
        })
                 : std::function<void()>());
    if (progress && nref > 0) progress(nref);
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
        // Formed in 32 bits: at the cap the product reaches 1,000,000, still
        // exact as a 32-bit float, so fine grids need no refusal.
        const std::int32_t product = static_cast<std::int32_t>(g.GridK) * g.GridH * g.GridL;
        g.GridProduct = Real(product);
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
                // Each step is stored as 32 bits.  A step that overflows
                // stays infinite (or NaN) through the rest, so the last
                // value alone tells.
                float v = static_cast<float>(fx);
                v = static_cast<float>(v * fy[static_cast<std::size_t>(j)]);
                v = static_cast<float>(v * fz[static_cast<std::size_t>(k)]);
                v = static_cast<float>(v / p);
                v = static_cast<float>(v / p);
                v = static_cast<float>(v / q);
                v = static_cast<float>(v / q);
                v = static_cast<float>(v / r);
                out[(static_cast<std::size_t>(i) * nj + j) * nk + k] = storeFloat(v / r);
            }
    }
    return out;
}

std::vector<float> buildDstarHistogram(const DstarGrid& g, const CrystalModel& model, const ReflectionTable& table,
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
    threads = static_cast<int>(threadCount(static_cast<unsigned>(std::max(threads, 0))));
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
