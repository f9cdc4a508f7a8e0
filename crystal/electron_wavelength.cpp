#include "crystal/electron_wavelength.h"

#include <array>
#include <cmath>

#include "crystal/number_text.h"

namespace qx {
namespace {

// Tabled wavelengths (angstrom) and mass ratios of the microscope voltages.
struct TabledVoltage {
    double kv;
    float rambda;
    float mmo;
};
constexpr std::array<TabledVoltage, 7> kTabled = {{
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

}  // namespace

ElectronWavelength electronWavelength(double kv) {
    // Without this a negative voltage would end as a bare overflow.
    if (!(kv > 0)) throw LimitError("An accelerating voltage must be above 0 kV (" + plainText(kv) + " kV).");
    for (const TabledVoltage& row : kTabled)
        if (kv == row.kv) return {Real(row.rambda), Real(row.mmo)};
    const double eV = kCharge * kv * 1000.0;               // J
    const double rest = kElectronMass * kLight * kLight;  // m0 c^2, J
    const double lambda = kPlanck / std::sqrt(2.0 * kElectronMass * eV * (1.0 + eV / (2.0 * rest)));
    return {Real(lambda * 1e10), Real(1.0 + eV / rest)};
}

}  // namespace qx
