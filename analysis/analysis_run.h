#pragma once
// The analysis run ("CALC") from the marked lines to the listed solutions,
// and the pattern-centre search, which repeats the run on a grid of camera
// values around the current ones and keeps the values whose solution for
// the adjusted triplet fits the measured angles best.

#include <array>
#include <functional>

#include "analysis/band_measure.h"
#include "analysis/line_table.h"
#include "analysis/triplet_match.h"
#include "analysis/triplet_table.h"
#include "crystal/crystal_model.h"
#include "kikuchi/gnomonic_window.h"

namespace qx {

struct AnalysisRunInput {
    Int32 Nref;              // reflections in the list: fewer than 3 run nothing
    KikuchiCamera camera;    // A, Xs, Ys as read from the boxes; r
    bool bandWidthMode = false;  // six lines, both edges of each band: the band widths too
    MatchSettings settings;
    Real Nhkl3new;           // the count the candidate tables were built for
};

struct AnalysisRunResult {
    bool ran = false;          // false with fewer than 3 reflections: nothing changed
    BandMeasurement measured;  // the band labels and the inputs of the matching
    MatchResult match;         // the lines of List1, which the caller empties first
};

// The faults that leave a run without meaning, raised as LimitError with a
// message that names what is missing: a line not marked (or marked as a
// point), an acquisition angle of 0 or less, and the band-width mode without
// an electron wavelength (the X-ray lines leave the voltage at 0).
void checkAnalysisRun(const AnalysisRunInput& in, const LineTable& lines, const CrystalModel& model);

// The run: checkAnalysisRun, then the bands and the matching.  Limits (Rambda 0 in the band-width mode, a band without width,
// an adjust row outside the store) raise LimitError before the store changes.
AnalysisRunResult runAnalysis(const AnalysisRunInput& in, const LineTable& lines, const CrystalModel& model,
                              const TripletTables& tables, SolutionStore& store, const ScanProgress& progress = {});

// The value a camera box leaves after the value was written into it as
// numeric text with a leading blank and read back as its leading number.
Real throughBox(Real value);

// The widest search range: (2·65 + 1)³ = 2,248,091 trials, each measuring
// the bands and solving the adjusted triplet again, about 8 s on the
// development machine (BM_PatternCentreSearch/65 in the README); a range of
// 70 passes 10 s.  The bar moves once per step of the area.
inline constexpr int kMaxSearchRange = 65;

struct SearchInput {
    AnalysisRunInput run;  // settings.AdjustOn and AdjustNo name the adjusted triplet
    Int16 SearchN;         // trials from -SearchN to SearchN steps on each value
    double AreaStep = 0;   // steps of A and Xs (double precision)
    double XStep = 0;
    Real YStep;
};

struct SearchResult {
    KikuchiCamera camera;            // the camera values at the best grid point, as the boxes leave them
    std::array<int, 3> best{};       // best offsets (a, b, c)
    Real BestResidual;
    long long trials = 0;
    AnalysisRunResult finalRun;      // the run at the best point, made with the enlarged tolerance
};

// Called at the start of each a with SearchN + a and 2·SearchN.
using SearchProgress = std::function<void(int value, int max)>;

// The search.  A range outside 0..kMaxSearchRange is refused; besides the
// checks of a run, a grid that reaches an area of
// 0 or less is refused before any trial.  The tolerance is enlarged a thousandfold for every trial and
// the final run; the caller restores its own value afterwards.  A limit met
// in any trial raises LimitError and leaves the store as it was.
SearchResult searchPatternCentre(const SearchInput& in, const LineTable& lines, const CrystalModel& model,
                                 const TripletTables& tables, SolutionStore& store,
                                 const SearchProgress& progress = {});

}  // namespace qx
