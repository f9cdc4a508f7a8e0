/*
 * Maps a radiation list item to its effects. "CuKa" and "MoKa" set a fixed wavelength and X-ray
 * kind. An item whose leading number is nonzero becomes an electron voltage, with wavelength and
 * mass ratio from electronWavelength.
 */
#include "crystal_tools/radiation.h"

#include "crystal/electron_wavelength.h"
#include "crystal/number_text.h"

namespace qx {

RadiationChoice chooseRadiation(std::string_view item) {
    RadiationChoice c;
    if (item == "CuKa") {
        c.rambda = Real(1.542);
        c.wavelengthText = "1.542";
        c.kind = RadiationKind::XRay;
    } else if (item == "MoKa") {
        c.rambda = Real(0.71073);
        c.wavelengthText = "0.71073";
        c.kind = RadiationKind::XRay;
    }
    c.acvol = leadingNumber(item);
    // A zero voltage returns here, keeping the X-ray values, or nothing at all for an unrecognised
    // text.
    if (c.acvol == 0) return c;

    c.kind = RadiationKind::Electron;
    c.voltageText = plainText(c.acvol);
    const ElectronWavelength e = electronWavelength(c.acvol);
    c.rambda = e.rambda;
    c.mmo = e.mmo;
    // The box text is written only when a wavelength came back; otherwise the old text stays.
    if (c.rambda) c.wavelengthText = numericText(*c.rambda);
    return c;
}

}  // namespace qx
