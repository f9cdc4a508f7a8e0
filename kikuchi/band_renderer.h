#pragma once
// The Kikuchi band renderer: drawKikuchiPattern redraws the whole
// simulated pattern (the bands of the strongest reflections in gnomonic
// projection, the band list and band table, the markers and the grid) and
// drawBandEdge draws one band edge in red over it.  The Kikuchi window
// turns its boxes into KikuchiPatternSettings, calls the renderer with its
// picture as the canvas, and shows the result.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "crystal/canvas.h"
#include "crystal/crystal_model.h"
#include "crystal/crystal_tables.h"
#include "crystal/numbers.h"
#include "crystal/pattern_view.h"
#include "kikuchi/band_geometry.h"
#include "kikuchi/gnomonic_window.h"

namespace qx {

// The smallest acquisition angle (degrees) a redraw draws; below it the
// redraw starts again from kResetAcqAngle.
inline constexpr double kMinAcqAngle = 3;
inline constexpr double kResetAcqAngle = 37;

// How the grey level of a band follows its intensity ratio I / Imax.
enum class GreyLaw {
    Linear,      // "I"
    SquareRoot,  // "Sqr( I )"
    Power,       // (I / Imax) ^ exponent, an exponent typed under "CONTRAST"
};

// What a redraw draws besides the geometry: the grading of the bands and
// the markers.  The Kikuchi window fills it from its boxes.
struct KikuchiPatternSettings {
    Int16 intensityMin = 0;           // a band is drawn when its grey level passes this
    Int32 bandCount = 0;              // the strongest reflections drawn; 0: all of them
    bool keepIntensityScale = false;  // keep Imax while it is not 0 ("Intensity Fix")
    GreyLaw greyLaw = GreyLaw::Linear;
    Real exponent = 1;                // of GreyLaw::Power
    bool traces = false;              // each plane's trace in place of its band edge
    bool centreMarker = false;        // a small circle at the pattern centre
    bool normalMarker = false;        // a small circle at the specimen normal
    std::optional<Real> circleDeg;    // a circle of this angular radius about the centre
    bool grid = false;                // green lines every 64 pixels of a 512-pixel picture
    bool zoneAxisMap = false;         // the zone-axis map follows the redraw
    bool superposed = false;          // a recorded image lies under the bands: yellow tones
};

// The steps of a redraw that belong to the window.
struct KikuchiHooks {
    // AcqAngle was below 3: write 37 into the angle box Text1 (its change
    // handler clamps) and return AcqAngle as that left it.  Unset: 37.
    std::function<Real()> resetAcqAngle;
    // zoneAxisMap set: show the zone-axis window and run its Calc.  Called
    // after the view's H0 K0 L0 and Rangle are stored.
    std::function<void()> zoneAxisMap;
    // The picture is cleared with a white background and a black fore
    // colour.  The window sets its picture's background there; unset: clear().
    std::function<void()> clearPicture;
};

struct KikuchiPatternResult {
    // false: the redraw was refused (see message); the picture, the list,
    // the band table and the stored values stay as they were (the
    // reflection list may have been reordered already).
    bool drawn = false;
    // Why the redraw was refused, or why it lists no band (shown in a
    // message box); empty after an ordinary redraw.
    std::string message;
    std::vector<std::string> listRows;  // the band list List1, emptied first
    Int32 Nrefdraw;                     // stored into the model
    Hkl g0;                             // H0 K0 L0 stored into the view
    Real Imax;                          // stored into the view
    Real Rangle;                        // stored into the view
    Real AcqAngle;                      // the angle used: the camera's, or after a reset what
                                        // resetAcqAngle returned (37 without it: store it then)
    GnomonicWindow window;              // the picture's user scale
};

// Redraws the whole pattern: the bands of the strongest reflections in
// gnomonic projection (weakest first), the band list and band table, the
// markers and the grid.  Entry n - 1 of the band table holds the plane of
// the n-th drawn line.  It reorders table.rows 1..Nref, fills
// table.bandHkl and stores Nrefdraw, H0 K0 L0, Imax and Rangle (see the
// result).  The caller clears List1 and adds listRows, and keeps the
// hourglass on while it runs.
KikuchiPatternResult drawKikuchiPattern(Canvas& picture, const KikuchiPatternSettings& settings,
                                        const KikuchiCamera& camera, CrystalModel& model, PatternView& view,
                                        ReflectionTable& table, const KikuchiHooks& hooks = {});

// One band edge of the plane (Hdisp Kdisp Ldisp) in red over the pattern,
// in the picture's current scale, with the H0 K0 L0 of the last redraw;
// `trace` draws the plane's trace instead.  Returns false when nothing is
// drawn: the plane (0 0 0), a plane along the zone axis, or a zone axis or
// reference that cannot carry a pattern.  Indices whose cross product
// passes 16 bits raise LimitError with a message naming them.
bool drawBandEdge(Canvas& picture, const CrystalModel& model, const PatternView& view, Real AcqAngle, bool trace);

// One row of the band list: line number, h, k, l, |D|, azimuth, grey level
// in fixed right-aligned columns ("   3   1  -1   1  12.3  45.0 200").
std::string BandListRow(int n, int h, int k, int l, Real absD, Real azimuth, int grey);

}  // namespace qx
