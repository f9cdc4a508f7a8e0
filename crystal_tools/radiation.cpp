#include "crystal_tools/radiation.h"

#include <cmath>
#include <utility>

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

// CODATA values: Planck constant (J s), electron rest mass (kg), elementary
// charge (C), speed of light (m/s).
constexpr double kPlanck = 6.62607015e-34;
constexpr double kElectronMass = 9.1093837015e-31;
constexpr double kCharge = 1.602176634e-19;
constexpr double kLight = 299792458.0;

// The relativistic wavelength (angstrom) and mass ratio of electrons
// accelerated through kv kilovolts.
std::pair<double, double> relativistic(double kv) {
    const double eV = kCharge * kv * 1000.0;           // J
    const double rest = kElectronMass * kLight * kLight;  // m0 c^2, J
    const double lambda = kPlanck / std::sqrt(2.0 * kElectronMass * eV * (1.0 + eV / (2.0 * rest)));
    return {lambda * 1e10, 1.0 + eV / rest};
}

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
    if (c.acvol < 100) {
        c.rambda = Real(std::sqrt(150.0 / c.acvol / 1000.0));
        c.mmo = Real(1);
    } else {
        for (const RelativisticRow& row : kRelativistic) {
            if (c.acvol == row.kv) {
                c.rambda = Real(row.rambda);
                c.mmo = Real(row.mmo);
            }
        }
        // Another voltage gets its own wavelength, not the one chosen before.
        if (!c.rambda) {
            const auto [lambda, mmo] = relativistic(c.acvol);
            c.rambda = Real(lambda);
            c.mmo = Real(mmo);
        }
    }
    if (c.rambda) c.wavelengthText = numericText(*c.rambda);
    return c;
}

}  // namespace qx
