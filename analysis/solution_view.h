#pragma once
// A listed solution as the Kikuchi window shows it: the rotation of the
// pattern that brings each assigned plane's band onto the measured azimuth,
// their mean Rangle, the zone axis and camera texts for the Kikuchi window's
// boxes and the three planes whose band edges are drawn in red.

#include <array>
#include <optional>
#include <string>

#include "analysis/triplet_match.h"
#include "analysis/triplet_table.h"
#include "crystal/crystal_model.h"
#include "kikuchi/band_geometry.h"
#include "kikuchi/gnomonic_window.h"

namespace qx {

struct SolutionView {
    std::array<Real, 3> rot{};          // radians, per band
    std::array<std::string, 3> rotationTexts;  // rot in degrees, plain numeric text
    Real Rangle;                        // radians, the mean of the three
    Real U, V, W;                       // the zone axis
    // The texts of the Kikuchi window's camera and zone-axis boxes, numeric text with a leading blank.
    std::string areaText, xShiftText, yShiftText, uText, vText, wText;
    std::array<Hkl, 3> planes{};        // drawn in red with their negations
};

// The view of list line `row` (1-based, the list index + 1).  Nothing for a
// line that is not a solution (the count line, the cut line, or past them).
std::optional<SolutionView> solutionView(int row, const SolutionStore& store, const TripletTables& tables,
                                         const MeasuredBands& bands, const KikuchiCamera& camera,
                                         const CrystalModel& model);

}  // namespace qx
