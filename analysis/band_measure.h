#pragma once
// The marked lines to measured bands: line ends to gnomonic coordinates,
// each line's slope, intercept and distance from the pattern centre, in the
// band-width mode the width of each band from its two edges, and for each
// band the azimuth and polar angle of its plane normal and the angles
// between the three normals, with the captions of the window's band labels.

#include <array>
#include <string>

#include "analysis/line_table.h"
#include "analysis/triplet_match.h"
#include "crystal/numbers.h"
#include "kikuchi/gnomonic_window.h"

namespace qx {

struct BandMeasurement {
    GnomonicWindow window;
    std::array<std::array<Real, 2>, kMaxLines> Gx{}, Gy{};  // [line][end]
    // Per line; in the band-width mode items 0..2 hold the means of each band's edges.
    std::array<Real, kMaxLines> Slope{}, Intercept{}, LineDist{};
    MeasuredBands bands;                // PhiN, ThetaN, Angle3 (and BandS)
    std::array<Real, 3> CosAngle{};
    std::array<std::string, 3> captions;  // one caption per band: "Phi= ... Theta= ...  Angle= ..."
};

// Lines 0..lines.NLine.  bandWidthMode pairs lines 2k and 2k + 1 as the edges
// of band k + 1 (six lines).  The band-width mode with Rambda 0 and a band
// whose edges give it no width raise LimitError with a message.
BandMeasurement measureBands(const LineTable& lines, const KikuchiCamera& camera, bool bandWidthMode, Real Rambda);

}  // namespace qx
