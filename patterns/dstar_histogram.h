#pragma once
// The size-broadened histogram over d* = 1/d shared by the powder and ring
// windows.  Every reflection's intensity is spread over a small grid of
// offsets around its reciprocal-lattice point, weighted by the Laue
// interference function of a crystallite of P x Q x R cells, and each offset
// adds its share to the bin of its own d*.
//
// planDstarHist sizes the bins and the offset grid (and refuses inputs the
// 16-bit bin count cannot hold); buildDstarHistogram fills the bins.  The bins are
// 32-bit sums whose additions run in the order reflection, x, y, z offset,
// however many threads share the work.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "crystal/crystal_model.h"
#include "crystal/crystal_tables.h"
#include "crystal/numbers.h"

namespace qx {

// What differs between the two windows.
struct DstarHistKind {
    int margin;             // bins kept after NHist
    bool formsGridProduct;  // the powder profile divides by the grid product
};
inline constexpr DstarHistKind kPowderHist{1000, true};
inline constexpr DstarHistKind kRingHist{10000, false};

// Largest half-size of the offset grid along one axis.
inline constexpr int kMaxGridHalfSize = 100;

// Said when every bin is empty: no reflection of the list has an intensity.
inline constexpr const char* kNoIntensityMessage =
    "No reflection of the list has an intensity (the crystal has no atom sites or JCPDS lines), so the "
    "profile is flat: enter them in the crystal data window and press Calc.";

// Said when the bins hold intensity but no reflection falls in the window's
// range: `range` as the window gives it ("the 2-theta range 0 to 10 degrees
// ..."), `widen` the boxes (and whatever else) that would take one in.
std::string noReflectionInRangeMessage(std::string_view range, std::string_view widen);

// Whether any bin holds intensity.
bool histogramHasIntensity(const std::vector<float>& hist);

struct DstarGrid {
    Int16 NHist;              // bins up to d* = 1/Dmin
    int lastBin = 0;          // NHist + margin, the last bin kept
    Real Dmin;                // the Dmin the bins were sized for
    Int16 GridH, GridK, GridL;  // half-sizes of the offset grid
    Real StepH, StepK, StepL;   // offset steps in index units
    Real GridProduct;           // GridK * GridH * GridL (powder only, else 0)
    std::string label;          // the grid-size label, " 1 1 1"
};

struct DstarGridPlan {
    std::optional<DstarGrid> grid;
    std::string refusal;  // why there is no grid: the value to change
};

// Steps 1 to 4: bin count, grid half-sizes and steps, label and grid product.
// A Dmin, P, Q or R that is not positive, a bin count past 16 bits or a cell
// without metric gives a refusal instead of a grid.
DstarGridPlan planDstarHist(const CrystalModel& model, Real P, Real Q, Real R, const DstarHistKind& kind);

// The normalised Laue function at the grid offsets, indices
// [i][j][k] for 0..GridH + 1, 0..GridK + 1, 0..GridL + 1 (the last of each
// axis stays 0).  Flattened: index ((i * (GridK + 2)) + j) * (GridL + 2) + k.
std::vector<float> laueGrid(const DstarGrid& grid, Real P, Real Q, Real R);

// Called with the reflection number 1..Nref as the accumulation goes, on the
// calling thread.
using HistProgress = std::function<void(int n)>;

// Steps 5 to 7: the Laue grid and the accumulation of reflections 1..nref
// into bins 0..lastBin.  A broadened d* beyond the last bin is dropped.
// threads = 0 uses every core; the result does not depend on it.
std::vector<float> buildDstarHistogram(const DstarGrid& grid, const CrystalModel& model, const ReflectionTable& table,
                                  Int32 nref, Real P, Real Q, Real R, const HistProgress& progress = {},
                                  int threads = 0);

}  // namespace qx
