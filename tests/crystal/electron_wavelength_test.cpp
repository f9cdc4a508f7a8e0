#include <gtest/gtest.h>

#include <cmath>

#include "crystal/electron_wavelength.h"

namespace qx {
namespace {

// An independent form of the same physics: p c = sqrt(E^2 + 2 E m0c^2) for
// kinetic energy E (eV), lambda = h c / (p c), mass ratio (E + m0c^2) / m0c^2.
constexpr double kHcEvAngstrom = 12398.419843320026;  // h c, CODATA 2018
constexpr double kRestEnergyEv = 510998.95000;         // m0 c^2, CODATA 2018

double lambdaOf(double kv) {
    const double e = kv * 1000.0;
    return kHcEvAngstrom / std::sqrt(e * e + 2 * e * kRestEnergyEv);
}
double massRatioOf(double kv) { return (kv * 1000.0 + kRestEnergyEv) / kRestEnergyEv; }

TEST(ElectronWavelength, FollowsTheRelativisticFormulaAwayFromTheTabledVoltages) {
    for (double kv : {0.5, 5.0, 10.0, 15.0, 20.0, 25.0, 30.0, 60.0, 99.9, 100.1, 150.0, 250.0, 2000.0}) {
        const ElectronWavelength e = electronWavelength(kv);
        EXPECT_NEAR(e.rambda / lambdaOf(kv), 1.0, 1e-6) << kv;
        EXPECT_NEAR(e.mmo / massRatioOf(kv), 1.0, 1e-6) << kv;
    }
}

TEST(ElectronWavelength, KnownValues) {
    // 20 kV: 0.085885 angstrom and 1.0391, where sqrt(150 / V) gives 0.0866 and 1.
    EXPECT_NEAR(electronWavelength(20).rambda, 0.085885, 2e-5);
    EXPECT_NEAR(electronWavelength(20).mmo, 1.0391, 5e-5);
    EXPECT_NEAR(electronWavelength(150).rambda, 0.029570, 5e-6);
    EXPECT_NEAR(electronWavelength(5).rambda, 0.17302, 5e-5);
}

TEST(ElectronWavelength, TabledVoltagesKeepTheirValues) {
    struct Row {
        double kv;
        float rambda, mmo;
    };
    for (const Row& r : {Row{100, 0.0371f, 1.194f}, Row{120, 0.0335f, 1.22f}, Row{200, 0.0251f, 1.388f},
                         Row{300, 0.0197f, 1.588f}, Row{400, 0.0164f, 1.777f}, Row{1000, 0.00872f, 2.931f},
                         Row{1250, 0.00736f, 3.434f}}) {
        const ElectronWavelength e = electronWavelength(r.kv);
        EXPECT_EQ(e.rambda.raw(), r.rambda) << r.kv;
        EXPECT_EQ(e.mmo.raw(), r.mmo) << r.kv;
        // The tabled wavelengths agree with the formula to their digits.
        EXPECT_NEAR(lambdaOf(r.kv) / r.rambda, 1.0, 5e-3) << r.kv;
    }
}

TEST(ElectronWavelength, AVoltageOfZeroOrLessIsRefused) {
    for (double kv : {0.0, -20.0, std::nan("")}) EXPECT_THROW(electronWavelength(kv), LimitError) << kv;
}

}  // namespace
}  // namespace qx
