#pragma once
// Angle matching: the three measured bands against every candidate triplet.
// For each triplet whose angles (and, in the band-width mode, widths) fit,
// the crystal direction at the pattern centre is solved, checked against the
// measured order of the bands around it, compared with the solutions already
// listed, stored and listed (matchTriplets, evaluateSolution).

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "analysis/direction_solve.h"
#include "analysis/triplet_table.h"
#include "crystal/canvas.h"
#include "crystal/crystal_model.h"
#include "crystal/numbers.h"

namespace qx {

inline constexpr int kMaxSolutions = 10000;  // entries 1..10000 of the solution store

// The three measured bands, as the analysis run leaves them.
struct MeasuredBands {
    std::array<Real, 3> Angle3{};  // degrees, 0..90: bands 1-2, 2-3, 3-1
    std::array<Real, 3> PhiN{};    // radians, 0..2π: screen azimuth of each plane normal
    std::array<Real, 3> ThetaN{};  // radians: angle of each normal to the pattern-centre direction
    std::array<Real, 3> BandS{};   // s = 1/(2d) of each band (band-width mode only)
};

struct MatchSettings {
    Real Tolerance;              // degrees
    bool omitEquivalent = false; // list one line per set of equivalent triplets
    bool considerWidth = false;  // compare the band widths too
    double widthTolerance = 0;   // percent (read only with considerWidth)
    Int16 MatchMode;             // 0 triangle and direction, 1 only triangle
    Int16 AdjustOn;              // 1 while the adjust panel is shown
    Int16 AdjustNo;              // the list line being adjusted
};

// The solution store of the window; it outlives a run (the adjust mode
// starts at the triplet of a line of the previous run).
struct SolutionStore {
    Int16 Nsol;
    std::vector<Int32> ListSol = std::vector<Int32>(kMaxSolutions + 1);                 // triplet of line n
    std::vector<std::array<Real, 4>> ListVal = std::vector<std::array<Real, 4>>(kMaxSolutions + 1);  // items 1..3: u v w
    Real Residual;  // squared angle deviations of the line listed last
    Int16 SolveStatus;
};

struct SolutionLine {
    std::string text;
    Color color = kBlack;  // red for a line solved by a singular 3 by 3 system
};

struct MatchResult {
    std::vector<SolutionLine> lines;  // the solution lines, then the count line (and the cut line)
    bool cut = false;                 // more than kMaxSolutions solutions: the scan stopped
    long long scanned = 0;            // candidates visited
};

// value runs 0..max; called at most a few hundred times per scan.
using ScanProgress = std::function<void(long long value, long long max)>;

// matchTriplets.  nhkl3new is the count the tables were built for (the
// progress maximum is its cube); the scan never passes the tables' last
// entry.  An adjust row outside 1..10000 raises LimitError before anything
// changes; so does a limit met during the scan (an index product past 16
// bits), and the store keeps the previous run's solutions.
MatchResult matchTriplets(const MeasuredBands& bands, const MatchSettings& settings, const TripletTables& tables,
                          Real nhkl3new, const CrystalModel& model, SolutionStore& store,
                          const ScanProgress& progress = {});

// The count line that ends every list.
std::string solutionCountLine(Int16 nsol);
// The line that follows the count line when the store was full.
std::string solutionsCutLine();

}  // namespace qx
