// The Bragg angle and the X-ray and electron intensities of one reflection,
// against values worked out by hand from the formulas.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <ostream>

#include "crystal/reflection_intensity.h"

namespace qx {
namespace {

constexpr double kRadian = std::numbers::pi / 180;

struct AngleCase {
    double s, lambda;
    std::optional<double> twoThetaDegrees;  // none: no Bragg angle
};

std::ostream& operator<<(std::ostream& o, const AngleCase& c) { return o << "s=" << c.s << " lambda=" << c.lambda; }

class BraggAngleOf : public testing::TestWithParam<AngleCase> {};

TEST_P(BraggAngleOf, IsTwiceTheArcSineOfSLambda) {
    const AngleCase& c = GetParam();
    const std::optional<BraggAngle> a = braggAngle(c.s, c.lambda);
    ASSERT_EQ(a.has_value(), c.twoThetaDegrees.has_value());
    if (!a) return;
    EXPECT_NEAR(a->twoTheta, *c.twoThetaDegrees, 1e-4);
    EXPECT_NEAR(a->theta, *c.twoThetaDegrees / 2 * kRadian, 2e-6);
    EXPECT_EQ(a->theta, static_cast<double>(static_cast<float>(a->theta)));  // kept as a 32-bit value
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BraggAngleOf,
    testing::Values(AngleCase{0.25, 1.0, 28.955024}, AngleCase{0.5, 1.0, 60.0}, AngleCase{0.1, 1.5406, 17.724567},
                    AngleCase{0.5, 1.41421356, 90.0},
                    AngleCase{0.25, 0.0, std::nullopt},        // no wavelength
                    AngleCase{0.5, 2.0, std::nullopt},         // s·lambda = 1: the sphere only touches
                    AngleCase{0.5, 2.1, std::nullopt},         // beyond the sphere
                    AngleCase{0.5, 1.99999999, std::nullopt}));  // s·lambda rounds to 1 in 32 bits

struct XrayCase {
    double f, thetaDegrees, vt;
    std::optional<double> intensity;  // none: Lorentz-polarisation undefined
};

std::ostream& operator<<(std::ostream& o, const XrayCase& c) {
    return o << "f=" << c.f << " theta=" << c.thetaDegrees << " Vt=" << c.vt;
}

class XrayIntensity : public testing::TestWithParam<XrayCase> {};

TEST_P(XrayIntensity, IsFSquaredTimesLorentzPolarisationOverVolumeSquared) {
    const XrayCase& c = GetParam();
    const std::optional<Real> i = xrayIntensity(c.f, c.thetaDegrees * kRadian, c.vt);
    ASSERT_EQ(i.has_value(), c.intensity.has_value());
    if (i) {
        EXPECT_NEAR(*i, *c.intensity, std::fabs(*c.intensity) * 2e-6);
    }
}

// Lp = (1 + cos² 2θ) / (sin² θ cos θ), worked out by hand: 2 / (0.5 · 0.70710678)
// = 2.8284271 at 45°, 1.25 / (0.25 · 0.8660254) = 5.7735027 at 30°, 1.25 / (0.75 · 0.5)
// = 3.3333333 at 60°.
INSTANTIATE_TEST_SUITE_P(
    Cases, XrayIntensity,
    testing::Values(XrayCase{10, 45, 1, 28284.271},  // 100 · 2.8284271 · 100
                    XrayCase{2, 30, 4, 144.33757},   // 4 · 5.7735027 / 16 · 100
                    XrayCase{1, 60, 1, 333.33333},   // 3.3333333 · 100
                    XrayCase{3, 60, 3, 333.33333},   // the volume squared cancels f squared here
                    XrayCase{0, 30, 1, 0.0},         // no structure factor, no intensity
                    XrayCase{5, 0, 1, std::nullopt}));  // sin θ = 0

TEST(ElectronIntensity, IsFSquaredOverSOverVolumeSquared) {
    struct Case {
        double f, s, vt, intensity;
    };
    for (const Case& c : {Case{10, 0.5, 2, 2'500'000}, Case{3, 0.25, 1, 1'800'000}, Case{1, 1, 10, 500}}) {
        EXPECT_NEAR(electronIntensity(c.f, c.s, c.vt), c.intensity, c.intensity * 1e-7) << c.f << " " << c.s;
    }
}

}  // namespace
}  // namespace qx
