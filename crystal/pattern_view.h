#pragma once
// The pattern view: the zone axis, reference reflection, rotations, the
// clicked point and the display scales that the spot, fiber and Kikuchi
// pattern windows share (the crystal data window's public values).  The
// Workbench owns one; every value starts at 0.

#include "crystal/numbers.h"

namespace qx {

// The values of Transfer.
enum TransferState : int {
    kTransferIdle = 0,       // after Calc and after every transfer
    kTransferRedrawing = 1,  // inside a transfer's redraw: the pattern turns by Rangle2
    kZoneAxisEdited = 2,     // after an edit of the zone-axis boxes
};

struct PatternView {
    Real U, V, W;          // zone axis at the pattern centre
    Real Up, Vp, Wp;       // the centre before the last transfer (nothing reads them)
    Int16 Ui, Vi, Wi;      // direction found from a pattern point
    Int16 Transfer;        // a TransferState
    Real ThetaP, PhiP;     // elevation and azimuth of that direction, radians
    Real Xp, Yp;           // the pattern point, gnomonic units
    Int16 UpperLevel;      // Laue-zone order of the spot pattern
    Int16 H0, K0, L0;      // Kikuchi azimuth reference (also the fiber axis)
    Int16 Htrans, Ktrans, Ltrans;  // reference of the found direction, scaled for display
    Int16 Hdisp, Kdisp, Ldisp;     // plane whose band edge is drawn in red
    Real Rangle;           // pattern rotation, radians
    Real Rangle2;          // rotation a transfer adds, degrees
    Real Psize;            // spot size factor
    Real Sigma;            // fiber arc spread, degrees
    Real Imax;             // intensity normaliser of the pattern drawings
};

}  // namespace qx
