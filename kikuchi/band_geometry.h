#pragma once
// The camera frame of a zone axis and the geometry of a plane's band on the
// screen: the azimuth reference of a direction, the frame built on it, the
// distance angle and in-plane direction of a plane's trace, and the band
// edge segment that the renderer draws.

#include <array>

#include "crystal/crystal_model.h"
#include "crystal/numbers.h"

namespace qx {

struct Hkl {
    Int16 h, k, l;
    friend bool operator==(const Hkl&, const Hkl&) = default;
};

// The reference reflection g0 of a direction [u v w] (32-bit or integer
// components): (floor(w + .5), floor(w + .5), floor(-u - v + .5)), or (0 0 1)
// when w is exactly 0.  A reference index past 16 bits raises LimitError
// naming the axis index (or sum of indices) that passes the limit.
Hkl AzimuthRef(double u, double v, double w);

// A zone axis in whole numbers, the form every Kikuchi drawing and
// conversion uses: whole indices stay as they are; a fractional axis is
// scaled so its largest index is 1000, rounded and reduced ([0.3 0.2 1]
// gives [3 2 10]), so its reference obeys the zone law and the pattern is
// that of the axis's direction.
std::array<double, 3> wholeZoneAxis(double u, double v, double w);

// A zone axis with its reference and the two lengths every band uses.
struct ZoneReference {
    Real U, V, W;
    Hkl g0;
    Real axisLength;  // directLength(U, V, W), Å
    Real refLength;   // reciprocalLength(g0), 1/Å
};

// Why a zone axis cannot carry a band pattern ("" when it can): the axis
// [0 0 0] or a reference of zero length.
const char* zoneReferenceFault(const CrystalModel& m, Real U, Real V, Real W, Hkl g0);

// Builds the reference; LimitError with the fault's text when there is one.
ZoneReference makeZoneReference(const CrystalModel& m, Real U, Real V, Real W, Hkl g0);

// Three unit direct-lattice vectors (components along a, b, c): e1 along the
// reference's normal, e2 completing the frame, e3 along the zone axis.
struct CameraFrame {
    std::array<Real, 3> e1{}, e2{}, e3{};
};
CameraFrame CamFrame(const CrystalModel& m, Real U, Real V, Real W, Hkl g0);

// How BandAzimuth treats c outside [-1, 1].
enum class CosineClamp { Clamp, Keep };

struct BandAzimuthResult {
    Real D;      // angle of the plane's trace from the pattern centre, degrees
    Real c;      // cosine of the in-plane direction of g from e1
    int s = 1;   // sign of its sine
    Real angle;  // s * ArcCos(c), degrees
    // The plane's normal lies along the zone axis (D = ±90): its trace is at
    // infinity and the band is skipped; c, s and angle are 0, 1, 0 then.
    bool alongAxis = false;
};

BandAzimuthResult BandAzimuth(const CrystalModel& m, Hkl g, const ZoneReference& zone, CosineClamp clamp);
// D alone (degrees), as BandAzimuth forms it.
Real BandDistance(const CrystalModel& m, Hkl g, const ZoneReference& zone);
BandAzimuthResult BandAzimuth(const CrystalModel& m, Hkl g, Real U, Real V, Real W, Hkl g0, CosineClamp clamp);

struct BandSegmentResult {
    BandAzimuthResult azimuth;
    Real ux, uy;         // inward unit vector on the screen (rotated by Rangle)
    Real thetaB;         // Bragg angle, degrees
    Real px, py;         // edge point (or the trace point as a line)
    double x1, y1, x2, y2;  // segment ends P ± 2H·(uy, -ux)
};

// The band edge of g for the rotation Rangle (radians) and half-length H;
// asLine draws the trace of the plane itself.  The caller skips a result
// whose azimuth is alongAxis.
BandSegmentResult BandSegment(const CrystalModel& m, Hkl g, const ZoneReference& zone, Real Rangle, double H,
                              bool asLine, CosineClamp clamp);

}  // namespace qx
