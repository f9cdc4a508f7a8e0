#pragma once
// The zone-axis map: a polar map of the crystal directions [u v w] with
// small indices around the zone axis at the Kikuchi pattern centre (the
// pole), each placed by its angle from the pole and its azimuth in the
// pattern's own in-plane frame (the reference reflection H0 K0 L0 and the
// rotation Rangle of the last Kikuchi redraw).  It also gives the angles of
// six reference directions and of a typed direction, and can label the
// directions that fall inside the Kikuchi picture on that picture.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "crystal/canvas.h"
#include "crystal/crystal_model.h"
#include "crystal/numbers.h"

namespace qx {

// The pole and the in-plane frame of the last Kikuchi redraw.
struct MapPole {
    Real U, V, W;        // zone axis at the pattern centre
    Int16 H0, K0, L0;    // azimuth reference reflection
    Real Rangle;         // in-plane rotation, radians
};

// Angle from the pole (theta) and azimuth on the map (phi), radians.
struct MapAngle {
    Real theta;
    Real phi;
};

// Angle and azimuth of [u v w] about the pole; nullopt when the direction or
// the pole has no length, when it is parallel to the pole or when the
// reference reflection is 0 0 0.
std::optional<MapAngle> MapAngles(const CrystalModel& m, const MapPole& pole, Real u, Real v, Real w);

// Turns a direction about the map's x axis by the substrate-normal angle
// (degrees); the azimuth comes back in 0 .. 2 pi.
MapAngle SubstrateTilt(MapAngle a, Real subNormal);

// Radius on the map of a direction theta from the pole: sin(theta), or with
// `latitude` the equidistant radius, mirrored across the horizon beyond it.
double MapRadius(Real theta, bool latitude);

// Index range of a range box: 1 when empty, else its leading number rounded
// half to even (LimitError beyond 16 bits).
Int16 MapRange(std::string_view text);

// Each range box accepts at most this much, so a map never holds more than
// 41 x 41 x 41 directions and draws at once.
inline constexpr int kMaxMapRange = 20;

// The text written beside a direction: " 1 -1  0 ".
std::string MapIndexText(int u, int v, int w);

// An angle pair as the window shows it: phi rounded down to 0.1 degree,
// elevation 90 minus the angle from the pole rounded down to 0.1 degree.
struct MapAngleTexts {
    std::string phi;
    std::string theta;
};
MapAngleTexts MapTexts(MapAngle a);

// The font size (points) of the map's labels.
inline constexpr double kMapFontSize = 8;

// The size of a picture's labels in pixels, so that a label is kept clear
// of those already written.  pixelsAcross 0: no such check (every label is
// written at its point).
struct MapLabelMetrics {
    int pixelsAcross = 0;    // pixel width of the picture
    int pixelsDown = 0;      // its pixel height; 0 for a square picture
    double lineHeight = 0;   // of a label
    double digitWidth = 0;   // advances of the characters labels are made of
    double blankWidth = 0;
    double minusWidth = 0;
    double bracketWidth = 0;  // "[" and "]" around the labels on the Kikuchi picture
};

// The user scale of a picture labels are written on, as Canvas::scale
// takes it: (left, top) at the first pixel, (right, bottom) at the last.
struct LabelScale {
    double left = 0, top = 0, right = 0, bottom = 0;
};

struct ZoneAxisMapInput {
    MapPole pole;
    Real SubNormal, AcqAngle, XShiftDeg, YShiftDeg;  // camera values, degrees
    Int16 umax = 1, vmax = 1, wmax = 1;              // index ranges
    bool substrate = false;  // "Substrate normal" instead of "Detector normal"
    bool southern = false;   // "Draw the southern semisphere"
    bool latitude = false;   // "Theta as latitude"
    bool overlay = false;    // "Show [uvw] on Kikuchi pattern"
    Real MapScale = 1.3;     // half-extent of the map's user scale
    bool noClear = false;    // draw over the old map
    Real typedU, typedV, typedW;  // a typed direction (0 0 0: none)
    MapLabelMetrics labels;       // to keep the labels apart
    // The same for the labels on the Kikuchi picture, in its scale as the renderer left it.
    MapLabelMetrics kikuchiLabels;
    LabelScale kikuchiScale;
};

// Where the labels of the dots at (x, y) (user units, in drawing order) go,
// kept apart: simpler directions (smaller largest index, then smaller sum)
// are placed first; a label that would overlap one already placed moves to
// the left of its dot, above it or both, and is left out when all four
// places are taken or when an earlier label names a dot on the same pixel.
// Each entry is the top-left corner of the label, or nullopt for none.
struct MapLabel {
    double x, y;          // the dot
    int u, v, w;
    std::string text;
};
std::vector<std::optional<std::array<double, 2>>> PlaceLabels(const std::vector<MapLabel>& labels,
                                                             const MapLabelMetrics& metrics, const LabelScale& scale);
// The same on the map, whose scale runs from -MapScale to MapScale.
std::vector<std::optional<std::array<double, 2>>> PlaceMapLabels(const std::vector<MapLabel>& labels,
                                                                const MapLabelMetrics& metrics, Real MapScale);

struct ZoneAxisMapResult {
    // Texts of [100], [010], [001], [110], [101], [011], rewritten on every
    // map so no row keeps an earlier pole's angles: a direction along the
    // pole shows its elevation and no azimuth, one without angles (no pole
    // or no reference yet) empty texts.
    std::array<MapAngleTexts, 6> reference;
    // Texts of the typed direction; nullopt keeps the old ones.
    std::optional<MapAngleTexts> typed;
};

// Draws the map on `map` (cleared first unless noClear) and, with
// `overlay`, the labels of the directions inside the Kikuchi picture on
// `kikuchi` in its current (gnomonic) scale.  A pole of 0 0 0 draws the
// frame only and keeps every text.  LimitError when a range passes
// kMaxMapRange; nothing is drawn then.
ZoneAxisMapResult drawZoneAxisMap(const ZoneAxisMapInput& in, const CrystalModel& m, Canvas& map, Canvas* kikuchi);

// The texts of one row of the reference table (see ZoneAxisMapResult).
MapAngleTexts ReferenceTexts(const CrystalModel& m, const ZoneAxisMapInput& in, int u, int v, int w);

// The ring that "PLOT" puts at a typed azimuth and elevation (degrees).
void MapPlot(double phiDeg, double elevationDeg, bool latitude, Real mapScale, Canvas& map);

// The map scale after a zoom step of `delta`; the old scale when the new
// one would be 0 or below.
Real MapZoom(Real scale, double delta);

}  // namespace qx
