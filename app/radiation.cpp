/*
 * Turns a radiation menu item into the wavelength, voltage and mass ratio the crystal data use.
 * The two tube names set fixed X-ray wavelengths. An item with a leading voltage becomes an
 * electron choice: computed below 100 kV, looked up in the measured table from 100 kV up.
 */
#include "app/radiation.h"

#include <cmath>

#include "crystal/number_text.h"

namespace qx {
namespace {

// Measured wavelengths (angstrom) and mass ratios of the microscope voltages.
struct RelativisticRow {
    double kv;
    float rambda;
    float mmo;
};
constexpr std::array<RelativisticRow, 7> kRelativistic = {{
    {100, 0.0371f, 1.194f},
    {120, 0.0335f, 1.22f},
    {200, 0.0251f, 1.388f},
    {300, 0.0197f, 1.588f},
    {400, 0.0164f, 1.777f},
    {1000, 0.00872f, 2.931f},
    {1250, 0.00736f, 3.434f},
}};

}  // namespace

RadiationChoice chooseRadiation(std::string_view item) {
    RadiationChoice c;
    if (item == "CuKa") {
        c.rambda = Real(1.542);
        c.wavelengthText = "1.542";
        c.kind = RadiationKind::XRay;
    } else if (item == "MoKa") {
        c.rambda = Real(0.717);
        c.wavelengthText = "0.717";
        c.kind = RadiationKind::XRay;
    }
    c.acvol = leadingNumber(item);
    if (c.acvol == 0) return c;

    c.kind = RadiationKind::Electron;
    c.voltageText = plainText(c.acvol);
    // Below 100 kV the plain form sqrt(150 / V), with V in volts, is used and the mass ratio stays
    // 1: 50 kV gives sqrt(150 / 50000) ≈ 0.0548 Å.
    if (c.acvol < 100) {
        c.rambda = Real(std::sqrt(150.0 / c.acvol / 1000.0));
        c.mmo = Real(1);
    } else {
        // Only an exact table voltage matches; 150 kV, say, leaves rambda empty, so no wavelength
        // text is set.
        for (const RelativisticRow& row : kRelativistic) {
            if (c.acvol == row.kv) {
                c.rambda = Real(row.rambda);
                c.mmo = Real(row.mmo);
            }
        }
    }
    if (c.rambda) c.wavelengthText = numericText(*c.rambda);
    return c;
}

}  // namespace qx
