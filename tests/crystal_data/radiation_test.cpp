/*
 * Tests chooseRadiation, which maps a radiation list item to a kind, voltage, wavelength, mass
 * ratio and the texts for their boxes. X-ray items set a wavelength, while voltage items set
 * electron values: computed below 100 kV and taken from fixed values at listed voltages from 100
 * kV up. An empty optional means the earlier value is kept.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>

#include "app/radiation.h"
#include "crystal/number_text.h"

namespace qx {
namespace {

struct RadiationCase {
    const char* item;
    double acvol;
    std::optional<float> rambda;  // nullopt: the wavelength is kept
    std::optional<float> mmo;     // nullopt: the mass ratio is kept
    std::optional<RadiationKind> kind;
    friend std::ostream& operator<<(std::ostream& os, const RadiationCase& c) { return os << '"' << c.item << '"'; }
};

class RadiationTable : public testing::TestWithParam<RadiationCase> {};

TEST_P(RadiationTable, SetsWavelengthVoltageAndMassRatio) {
    const RadiationCase& c = GetParam();
    const RadiationChoice r = chooseRadiation(c.item);
    // acvol is checked exactly in every case, including 0 for X-ray items and for items with no
    // number.
    EXPECT_EQ(static_cast<double>(r.acvol), c.acvol);
    EXPECT_EQ(r.kind, c.kind);
    ASSERT_EQ(r.rambda.has_value(), c.rambda.has_value());
    if (c.rambda) {
        EXPECT_EQ(r.rambda->raw(), *c.rambda);
    }
    ASSERT_EQ(r.mmo.has_value(), c.mmo.has_value());
    if (c.mmo) {
        EXPECT_EQ(r.mmo->raw(), *c.mmo);
    }
    // Only electron choices fill the voltage box, with the voltage in plain text. A kept
    // wavelength leaves its box text empty.
    if (c.kind == RadiationKind::Electron) {
        EXPECT_EQ(r.voltageText, plainText(Real(c.acvol)));
    } else {
        EXPECT_EQ(r.voltageText, "");
    }
    if (!c.rambda) {
        EXPECT_EQ(r.wavelengthText, "");
    }
}

constexpr auto X = RadiationKind::XRay;
constexpr auto E = RadiationKind::Electron;
// An empty kind marks an item that matched nothing.
constexpr std::optional<RadiationKind> U;

// This is √(150/V) with V in volts, the value the cases below 100 kV expect: 20 kV gives √0.0075 ≈
// 0.0866.
float nonRelativistic(double kv) { return static_cast<float>(std::sqrt(150.0 / kv / 1000.0)); }

INSTANTIATE_TEST_SUITE_P(
    Items, RadiationTable,
    testing::Values(RadiationCase{"CuKa", 0, 1.542f, std::nullopt, X},
                    RadiationCase{"MoKa", 0, 0.717f, std::nullopt, X},
                    RadiationCase{"5", 5, nonRelativistic(5), 1.0f, E},
                    RadiationCase{"20", 20, nonRelativistic(20), 1.0f, E},
                    RadiationCase{"30", 30, static_cast<float>(std::sqrt(0.005)), 1.0f, E},
                    RadiationCase{"99.5", 99.5, nonRelativistic(99.5), 1.0f, E},
                    RadiationCase{"100", 100, 0.0371f, 1.194f, E},
                    RadiationCase{"120", 120, 0.0335f, 1.22f, E},
                    RadiationCase{"200", 200, 0.0251f, 1.388f, E},
                    RadiationCase{"300", 300, 0.0197f, 1.588f, E},
                    RadiationCase{"400", 400, 0.0164f, 1.777f, E},
                    RadiationCase{"1000", 1000, 0.00872f, 2.931f, E},
                    RadiationCase{"1250", 1250, 0.00736f, 3.434f, E},
                    // Voltages of 100 kV or more outside the table keep the old values.
                    RadiationCase{"150", 150, std::nullopt, std::nullopt, E},
                    RadiationCase{"100.5", 100.5, std::nullopt, std::nullopt, E},
                    // Text comparison is exact; a text without a number changes nothing.
                    RadiationCase{"cuka", 0, std::nullopt, std::nullopt, U},
                    RadiationCase{"", 0, std::nullopt, std::nullopt, U}));

TEST(RadiationTable, ListsTheFifteenItemsInOrder) {
    ASSERT_EQ(kRadiationItems.size(), 15u);
    EXPECT_EQ(kRadiationItems.front(), "CuKa");
    EXPECT_EQ(kRadiationItems[1], "MoKa");
    EXPECT_EQ(kRadiationItems[5], "20");
    EXPECT_EQ(kRadiationItems.back(), "1250");
    // Every list item must be recognised, so none falls through to the no-change case.
    for (std::string_view item : kRadiationItems) EXPECT_TRUE(chooseRadiation(item).kind.has_value());
}

TEST(RadiationTable, BoxTexts) {
    EXPECT_EQ(chooseRadiation("CuKa").wavelengthText, "1.542");
    EXPECT_EQ(chooseRadiation("MoKa").wavelengthText, "0.717");
    EXPECT_EQ(chooseRadiation("1000").voltageText, "1000");
    // X-ray wavelengths show as plain text, while electron wavelengths use numericText.
    EXPECT_EQ(chooseRadiation("1000").wavelengthText, numericText(Real(0.00872)));
    const RadiationChoice twenty = chooseRadiation("20");
    EXPECT_EQ(twenty.voltageText, "20");
    EXPECT_EQ(twenty.wavelengthText, numericText(*twenty.rambda));
    EXPECT_EQ(twenty.wavelengthText.front(), ' ');  // numeric text with its leading blank
}

}  // namespace
}  // namespace qx
