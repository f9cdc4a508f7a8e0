#pragma once
// The crystal model: the current crystal's cell, space group, metric,
// radiation and reflection-list bounds.  The Workbench owns one; CellCalc
// derives the metric from the cell and every other engine reads it.  All
// values start at 0 or empty.

#include <string>

#include "crystal/numbers.h"

namespace qx {

struct CrystalModel {
    // Cell: lengths in Å, angles in degrees.
    Real At, Bt, Ct;
    Real Alphat, Betat, Gammat;

    Int16 Sg;        // space-group number
    std::string Lt;  // lattice letter, first character of the group symbol

    // Direct metric: cosines and sines of the cell angles, volume in Å³.
    Real CosAt, CosBt, CosGt;
    Real SinAt, SinBt, SinGt;
    Real Vt;

    // Reciprocal cell: lengths in 1/Å, angles in degrees (shown only) and
    // their cosines.
    Real Ar, Br, Cr;
    Real Alphar, Betar, Gammar;
    Real CosAr, CosBr, CosGr;

    Int32 Nref;      // reflections in the list (rows 1..Nref)
    Int32 Nrefdraw;  // strongest reflections drawn by the Kikuchi pattern

    Real Rambda;  // wavelength, Å
    Real Dmin;    // smallest d-spacing of the reflection list, Å
    Real Acvol;   // accelerating voltage, kV (0 for the X-ray lines)
    Real MMo;     // relativistic mass ratio m/m0 of the electrons
};

}  // namespace qx
