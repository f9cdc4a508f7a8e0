#pragma once
// The wavelength and relativistic mass ratio of electrons accelerated
// through a voltage: one rule for the crystal window's radiation list and
// the Kikuchi and analysis windows' voltage boxes, so a voltage means the
// same wavelength wherever it is typed.

#include "crystal/numbers.h"

namespace qx {

struct ElectronWavelength {
    Real rambda;  // wavelength, angstrom
    Real mmo;     // mass ratio m / m0 = 1 + eV / (m0 c^2)
};

// For a voltage in kV; a voltage of 0 or less is a LimitError naming it.  The microscope voltages of the radiation list
// (100, 120, 200, 300, 400, 1000 and 1250 kV) keep their tabled values,
// which agree with the formula to their digits; every other voltage gets
// lambda = h / sqrt(2 m0 e V (1 + e V / (2 m0 c^2))) from the CODATA
// constants, low voltages included (20 kV: 0.085885 angstrom, 1.0391).
ElectronWavelength electronWavelength(double kv);

}  // namespace qx
