#pragma once
// The candidate triplet table of the pattern analysis: the
// reflection list reordered strongest first (by s·I), the number N of
// strongest reflections that take part (extended over near-equal
// intensities), and every ordered triple of them with the three interplanar
// angles, folded into 0..90 degrees.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "crystal/crystal_model.h"
#include "crystal/crystal_tables.h"
#include "crystal/numbers.h"

namespace qx {

// The most reflections that form triples.  The tables take 54 bytes per
// triple: N = 200 gives 8,000,000 triples and about 432 MB.
inline constexpr int kMaxTripletReflections = 200;

// What a set of tables was built from: the cell, the reflection list (as a
// set of rows, since the pattern drawings reorder the list) and the requested
// count.  Tables whose source differs from the one in force belong to another
// crystal or count and must not be matched against.
struct TripletSource {
    std::array<double, 6> cell{};                     // a, b, c, alpha, beta, gamma
    std::vector<std::array<double, 5>> reflections;   // h, k, l, s, I of rows 1..Nref, sorted
    double nhkl3 = 0;                                 // the requested count after the clamp to Nref
    bool operator==(const TripletSource&) const = default;
};
TripletSource tripletSource(const ReflectionTable& table, Int32 nref, const CrystalModel& model, Real nhkl3);

// Entries 1..T hold one triple each (entry 0 is never used); entries past the
// last triple written stay zero.
struct TripletTables {
    long long T = 0;
    TripletSource source;     // empty until the first build
    std::vector<Int16> Sol;   // 9 per entry: h, k, l of the first, second and third reflection
    std::vector<Real> SolS;   // 3 per entry: their s
    std::vector<Real> SolI;   // 3 per entry: their intensities
    std::vector<Real> SolVal; // 3 per entry: folded angles first-second, second-third, third-first

    Int16 sol(long long t, int item) const { return Sol[static_cast<std::size_t>(t * 9 + item)]; }
    Real solS(long long t, int item) const { return SolS[static_cast<std::size_t>(t * 3 + item)]; }
    Real solI(long long t, int item) const { return SolI[static_cast<std::size_t>(t * 3 + item)]; }
    Real solVal(long long t, int item) const { return SolVal[static_cast<std::size_t>(t * 3 + item)]; }
};

struct TripletTableResult {
    bool ran = false;                  // false when Nref < 3: nothing was changed
    Real nhkl3;                        // Nhkl3 after the clamp to Nref
    std::optional<std::string> clampedCountText;  // the count as plain text when Nhkl3 was clamped
    Real nhkl3new;                     // Nhkl3new
    int n = 0;                         // N = Nhkl3new rounded half to even (0 when below 1)
    std::string countText;                       // Nhkl3new with a leading blank
    TripletTables tables;
};

// Called with 0 before the tables are taken from memory, then at the start of
// each first index i = 1..N, with the maximum N, for the window's progress bar.
using TripletProgress = std::function<void(int value, int max)>;

// Reorders rows 1..nref of the table in place (whole rows).  A
// count whose N exceeds kMaxTripletReflections raises LimitError before the
// list is touched.  A count below 1 sorts the list and builds empty tables.
// A fractional count gives round(N)³ entries, the number of triples written.
TripletTableResult buildTripletTables(Real nhkl3, ReflectionTable& table, Int32 nref, const CrystalModel& model,
                                      const TripletProgress& progress = {});

// The folded angle between the planes of two different rows, as the table
// holds it (the table holds 0 for a row with itself).
Real foldedPlaneAngle(const CrystalModel& model, const Reflection& a, const Reflection& b);

}  // namespace qx
