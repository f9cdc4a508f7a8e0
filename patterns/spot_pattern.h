#pragma once
// The electron diffraction spot pattern of a zone axis [U V W] and a Laue
// zone: every lattice reflection of the zone that the lattice centring
// allows and that falls inside the square view of half-width R (1/Å, in
// s = 1/(2d)) becomes a disc whose grey level shows its intensity.
//
// The window applies the defaults (spotDefaults) and reads its boxes into
// SpotPatternInput; it works out every spot first (spotPatternSpots, on a
// worker thread) and only then draws (drawSpots), so a view it refuses
// leaves the picture as it was.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "crystal/canvas.h"
#include "crystal/crystal_model.h"
#include "crystal/crystal_tables.h"
#include "crystal/numbers.h"
#include "crystal/scattering_table.h"
#include "crystal/structure_factor.h"

namespace qx {

inline constexpr double kSpotDefaultPsize = 0.015;
// A view with more spots to draw than this is refused: on the picture they
// lie closer than their own size, and drawing them would hold the program
// for minutes as the area grows.
inline constexpr std::size_t kSpotLimit = 100000;
// The most index pairs (h k) the search may walk, and the most reflections
// in view it may weigh (structure factor terms, one per atom of the cell):
// each about 5 s on the development machine (BM_SpotSearch_Si001_HighLevel
// walked about 17 million pairs a second, BM_SpotSearch_Cubic20_WideArea
// weighed about 24 million terms a second).  A view past either is refused
// before the search starts or as soon as the weighing passes the limit,
// naming the box to change.
inline constexpr double kSpotSearchPairs = 1e8;
inline constexpr double kSpotWeighTerms = 1.2e8;

// How a spot's intensity becomes its grey level: the "I" and "Sqr( I )"
// options, or neither (the previous spot's level stays in force).
enum class SpotScale { None, Intensity, SquareRoot };

struct SpotPatternInput {
    Real R;            // AcqAngle: half-width of the view
    Real U, V, W;      // zone axis
    Int16 UpperLevel;  // Laue-zone order N
    Real Rangle;       // in-plane rotation, radians
    Real Psize;        // spot size factor (defaults already applied)
    Real Imax;         // intensity drawn black; 0: the strongest visible spot
    SpotScale scale = SpotScale::SquareRoot;
    std::optional<Real> power;  // intensity exponent; none: the scale decides
    bool labels = false;    // "Index"
};

// The crystal whose pattern is drawn.
struct SpotCrystal {
    const CrystalModel& model;
    const UnitCellAtoms& cell;
    const ScatteringTable& AsfX;
    RadiationKind kind;
};

struct Spot {
    Int16 h, k, l;
    Real x, y;  // centre in the view, 1/Å
    Real I;     // A² + B²
};

struct SpotList {
    std::string refusal;     // why the view cannot be drawn; empty when it can
    std::vector<Spot> spots;  // the visible spots in drawing order
    std::size_t weighed = 0;  // reflections in view whose structure factor was computed
};

// The defaults a redraw applies first; the window writes the boxes.
struct SpotDefaults {
    bool levelBox = false;  // write " 0" into the level box
    bool areaBox = false;   // AcqAngle was 0: write " 1" into the area box
    Real Psize;
};
SpotDefaults spotDefaults(Int16 upperLevel, Real acqAngle, Real psize);

// The visible spots of the view, or why there are none to draw.
SpotList spotPatternSpots(const SpotPatternInput& in, const SpotCrystal& crystal);

struct SpotPatternResult {
    std::string refusal;  // empty when the pattern was drawn
    Real Imax;            // the normaliser after the redraw
};

// Grey level 0..255 of a spot, 255 meaning white (not drawn).  A power
// overrides the scale; previous is the level of the spot before, kept when
// neither applies.
int spotGrey(double I, double Imax, SpotScale scale, const std::optional<Real>& power, int previous);

// Draws the spots of a list spotPatternSpots made for the same input; a
// list with a refusal leaves the picture as it was.
SpotPatternResult drawSpots(const SpotPatternInput& in, const SpotList& list, Canvas& canvas);

// Both steps: the spots of the view, then the drawing (tests and benchmarks;
// the window runs them apart).
SpotPatternResult drawSpotPattern(const SpotPatternInput& in, const SpotCrystal& crystal, Canvas& canvas);

}  // namespace qx
