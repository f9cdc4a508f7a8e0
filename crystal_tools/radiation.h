#pragma once
// The radiation list of the crystal data window: the two X-ray lines and the
// electron voltages, and what choosing one does to the wavelength, the
// voltage and the relativistic mass ratio.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "crystal/numbers.h"
#include "crystal/structure_factor.h"

namespace qx {

// The list's items in their order.
inline constexpr std::array<std::string_view, 15> kRadiationItems = {
    "CuKa", "MoKa", "5", "10", "15", "20", "25", "30", "100", "120", "200", "300", "400", "1000", "1250"};

// What a click on the list changes.  Values left empty keep their old value.
struct RadiationChoice {
    Real acvol;                      // always written: 0 for the X-ray lines
    std::optional<Real> rambda;      // the new wavelength
    std::optional<Real> mmo;         // the new mass ratio
    std::string wavelengthText;      // the wavelength box's new text when rambda is set
    std::optional<RadiationKind> kind;  // the option button to select
    std::string voltageText;         // for the voltage boxes of the Kikuchi windows when electron
};

// The effect of choosing the list text `item` (any text: the leading number
// is the voltage).  Every voltage gets its electron wavelength and mass
// ratio (crystal/electron_wavelength.h); a negative one is a LimitError.
RadiationChoice chooseRadiation(std::string_view item);

}  // namespace qx
