#include "analysis/triplet_match.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "crystal/metric.h"
#include "crystal/number_text.h"
#include "kikuchi/band_geometry.h"

namespace qx {

namespace {

enum class Outcome { Listed, DirectionRejected, Skipped, Equivalent, StoreFull };

// The solutions of one run.  A run lists from entry 1 and compares only with
// its own entries, so it works on these and writes them into the store at
// the end: a limit met halfway leaves the store as it was, without a copy
// of the whole store per run (the search makes thousands of runs).
struct RunStore {
    Int16 Nsol;
    std::vector<Int32> ListSol{Int32()};                  // entry 0 unused
    std::vector<std::array<Real, 4>> ListVal{{}};         // items 1..3: u v w
    Real Residual;
    Int16 SolveStatus;
};

// A solution found by the scan; its list line is written once the scan has ended.
struct Listed {
    Int16 number;  // its entry in the store
    long long t;
    Direction x;   // scaled to ±1000
    const char* suffix;
    bool red;
};

struct Scan {
    const MeasuredBands& bands;
    const MatchSettings& settings;
    const TripletTables& tables;
    const CrystalModel& model;
    RunStore& store;
    std::vector<Listed>& listed;
};

Hkl bandOf(const TripletTables& tab, long long t, int r) {
    return {tab.sol(t, 3 * r), tab.sol(t, 3 * r + 1), tab.sol(t, 3 * r + 2)};
}

// The triplets are alike band by band when s and I agree within 0.1 %.  A
// listed triplet with a zero s or I is like nothing.
bool equivalent(const TripletTables& tab, long long t, long long listed) {
    const double bound = asReal(0.001);
    for (int c = 0; c < 3; ++c) {
        const double sl = tab.solS(listed, c);
        const double il = tab.solI(listed, c);
        if (sl == 0 || il == 0) return false;
        if (!(asReal(std::fabs(1.0 - tab.solS(t, c) / sl)) <= bound)) return false;
        if (!(asReal(std::fabs(1.0 - tab.solI(t, c) / il)) <= bound)) return false;
    }
    return true;
}

// The band order test: the measured turn from band to band against the
// turn of the candidate's bands about the direction, both in 0..360.
bool sameOrder(const Scan& s, const std::array<double, 3>& az) {
    const double limit = asReal(2.0 * s.settings.Tolerance);
    for (int k = 1; k <= 2; ++k) {
        double dm = (static_cast<double>(s.bands.PhiN[k]) - s.bands.PhiN[k - 1]) / kDeg;
        double dc = az[k] - az[k - 1];
        if (dm < 0) dm += 360;
        if (dc < 0) dc += 360;
        if (!(asReal(std::fabs(dm - dc)) < limit)) return false;
    }
    return true;
}

std::string solutionLine(const Scan& s, const Listed& l) {
    const TripletTables& tab = s.tables;
    const long long t = l.t;
    const Direction& x = l.x;
    std::string line = numericText(l.number);
    for (int item = 0; item < 9; ++item) line += rightColumn(digitPattern(tab.sol(t, item), "##0"), 5, 4);
    for (int c = 0; c < 3; ++c) line += rightColumn(digitPattern(x[c], "###0.#"), 9, 7);
    for (int c = 0; c < 3; ++c)
        line += rightColumn(digitPattern(static_cast<double>(tab.solVal(t, c)) - s.bands.Angle3[c], "#0.0"), 7, 5);
    if (s.settings.considerWidth)
        for (int c = 0; c < 3; ++c)
            line += rightColumn(
                digitPattern((static_cast<double>(s.bands.BandS[c]) / tab.solS(t, c) - 1.0) * 100.0, "##0.0"), 5, 6);
    return line + l.suffix;
}

Outcome evaluateSolution(const Scan& s, long long t, Direction x, const char* suffix, bool red) {
    // Scale so that the largest component is ±1000.
    double m = std::fabs(x[0]);
    if (std::fabs(x[1]) > m) m = std::fabs(x[1]);
    if (std::fabs(x[2]) > m) m = std::fabs(x[2]);
    if (m == 0 || !std::isfinite(m)) return Outcome::Skipped;  // no direction to list
    for (auto& c : x) c = std::floor(c / m * 1000.0);

    const Hkl g0 = AzimuthRef(x[0], x[1], x[2]);
    if (*zoneReferenceFault(s.model, x[0], x[1], x[2], g0)) return Outcome::Skipped;

    if (s.settings.MatchMode != 1) {
        const ZoneReference zone = makeZoneReference(s.model, x[0], x[1], x[2], g0);
        std::array<double, 3> az{};
        for (int r = 0; r < 3; ++r) {
            const Hkl g = bandOf(s.tables, t, r);
            BandAzimuthResult b;
            try {
                b = BandAzimuth(s.model, g, zone, CosineClamp::Keep);
            } catch (const LimitError& e) {
                throw LimitError("The band of (" + std::to_string(g.h) + " " + std::to_string(g.k) + " " +
                                 std::to_string(g.l) + ") about [" + plainText(x[0]) + " " + plainText(x[1]) + " " +
                                 plainText(x[2]) + "] cannot be placed (" + e.what() +
                                 "); the analysis stopped. Lower Nhkl to leave out reflections of large indices.");
            }
            // A plane normal along the direction has no trace on the screen:
            // it cannot be one of the marked bands.
            if (b.alongAxis) return Outcome::DirectionRejected;
            az[static_cast<std::size_t>(r)] = b.angle;
        }
        if (!sameOrder(s, az)) return Outcome::DirectionRejected;
    }

    if (s.settings.omitEquivalent)
        for (int n = 1; n <= s.store.Nsol; ++n)
            if (equivalent(s.tables, t, s.store.ListSol[static_cast<std::size_t>(n)])) return Outcome::Equivalent;

    if (s.store.Nsol >= kMaxSolutions) return Outcome::StoreFull;
    s.store.Nsol += 1;
    s.store.ListSol.push_back(Int32(t));
    s.store.ListVal.push_back({Real(), x[0], x[1], x[2]});

    Real residual = 0;
    for (int c = 0; c < 3; ++c) {
        const double dev = static_cast<double>(s.tables.solVal(t, c)) - s.bands.Angle3[c];
        residual += dev * dev;
    }
    s.store.Residual = residual;
    s.listed.push_back({s.store.Nsol, t, x, suffix, red});
    return Outcome::Listed;
}

bool anglesFit(const Scan& s, long long t) {
    for (int c = 0; c < 3; ++c)
        if (!(asReal(std::fabs(static_cast<double>(s.tables.solVal(t, c)) - s.bands.Angle3[c])) < s.settings.Tolerance))
            return false;
    return true;
}

bool widthsFit(const Scan& s, long long t, double widthTol) {
    for (int c = 0; c < 3; ++c) {
        const double q = asReal(std::fabs(1.0 - static_cast<double>(s.bands.BandS[c]) / s.tables.solS(t, c)) * 100.0);
        if (!(q < widthTol)) return false;  // a zero s gives no number and fails
    }
    return true;
}

}  // namespace

std::string solutionCountLine(Int16 nsol) { return "    No. of solution = " + numericText(nsol); }

std::string solutionsCutLine() {
    return "    The list was cut: more than " + std::to_string(kMaxSolutions) + " solutions";
}

MatchResult matchTriplets(const MeasuredBands& bands, const MatchSettings& settings, const TripletTables& tables,
                          Real nhkl3new, const CrystalModel& model, SolutionStore& stored, const ScanProgress& progress) {
    if (settings.AdjustOn == 1 && (settings.AdjustNo < 1 || settings.AdjustNo > kMaxSolutions))
        throw LimitError("The adjust row " + std::to_string(static_cast<int>(settings.AdjustNo)) +
                         " is outside the list (1 to " + std::to_string(kMaxSolutions) + ")");

    RunStore store;
    store.Residual = stored.Residual;
    store.SolveStatus = stored.SolveStatus;
    MatchResult result;
    std::vector<Listed> listed;
    const Scan s{bands, settings, tables, model, store, listed};
    const double widthTol = settings.considerWidth ? asReal(settings.widthTolerance) : 10000.0;
    const Real ntrip = static_cast<double>(nhkl3new) * nhkl3new * nhkl3new;
    store.Nsol = 0;

    long long t0 = 1;
    if (settings.AdjustOn == 1) t0 = stored.ListSol[static_cast<std::size_t>(static_cast<int>(settings.AdjustNo))];
    // A fractional count can ask for more candidates than the tables hold.
    const bool built = tables.Sol.size() >= static_cast<std::size_t>(tables.T + 1) * 9;
    const long long last = built ? std::min(static_cast<long long>(halfEven(ntrip)), tables.T) : -1;
    const long long progressMax = static_cast<long long>(halfEven(ntrip));
    const long long step = std::max(1LL, progressMax / 200);

    for (long long t = std::max(0LL, t0); t <= last; ++t) {
        ++result.scanned;
        if (progress && (t % step == 0 || t == last)) progress(t, progressMax);
        if (!anglesFit(s, t)) continue;
        if (settings.considerWidth && !widthsFit(s, t, widthTol)) continue;

        MatrixArray M{};
        std::array<Real, 3> V{};
        for (int r = 0; r < 3; ++r) {
            const Hkl g = bandOf(tables, t, r);
            M[r + 1][1] = g.h;
            M[r + 1][2] = g.k;
            M[r + 1][3] = g.l;
            V[static_cast<std::size_t>(r)] = reciprocalLength(model, g.h, g.k, g.l) * std::cos(static_cast<double>(bands.ThetaN[r]));
        }
        store.SolveStatus = invertIndexMatrix(3, M);
        Direction x{};
        for (int r = 1; r <= 3; ++r)
            x[static_cast<std::size_t>(r - 1)] = M[r][1] * V[0] + M[r][2] * V[1] + M[r][3] * V[2];

        // A singular system falls back on bands 1 and 2 alone.
        TwoBandResult two;
        if (store.SolveStatus == kSingular) {
            two = twoBandDirection(model, bandOf(tables, t, 0), bandOf(tables, t, 1),
                                   std::cos(static_cast<double>(bands.ThetaN[0])),
                                   std::cos(static_cast<double>(bands.ThetaN[1])));
            store.SolveStatus = two.status;
        }

        Outcome o;
        if (two.roots == 0) {
            const char* suffix = store.SolveStatus == kNoRootFirstThird ? " No Real Ans." : "";
            o = evaluateSolution(s, t, x, suffix, store.SolveStatus != kSolved);
            if (o == Outcome::StoreFull) {
                result.cut = true;
                break;
            }
            // Adjust mode ends with its first solution of the 3 by 3 kind.
            if (o != Outcome::DirectionRejected && o != Outcome::Skipped && store.Nsol == 1 && settings.AdjustOn == 1)
                break;
        } else {
            o = evaluateSolution(s, t, two.root1, "  A1", false);
            if (o != Outcome::StoreFull && two.roots == 2) o = evaluateSolution(s, t, two.root2, "  A2", false);
            if (o == Outcome::StoreFull) {
                result.cut = true;
                break;
            }
            // Adjust mode ends with the roots of a two-band triplet too: the
            // residual the adjust run and the search read must be the
            // adjusted triplet's, and a scan of every later candidate at the
            // search's enlarged tolerance would list thousands of lines per trial.
            if (store.Nsol >= 1 && settings.AdjustOn == 1) break;
        }
    }
    for (const Listed& l : listed) result.lines.push_back({solutionLine(s, l), l.red ? kRed : kBlack});
    result.lines.push_back({solutionCountLine(store.Nsol), kBlack});
    if (result.cut) result.lines.push_back({solutionsCutLine(), kBlack});
    // Entries past the new count keep the values of older runs.
    stored.Nsol = store.Nsol;
    for (std::size_t n = 1; n < store.ListSol.size(); ++n) {
        stored.ListSol[n] = store.ListSol[n];
        stored.ListVal[n] = store.ListVal[n];
    }
    stored.Residual = store.Residual;
    stored.SolveStatus = store.SolveStatus;
    return result;
}

}  // namespace qx
