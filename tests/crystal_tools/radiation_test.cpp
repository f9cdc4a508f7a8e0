/*
 * Checks chooseRadiation, which turns a radiation menu item's text into a radiation kind, an
 * accelerating voltage, an optional wavelength and mass ratio, and the texts for the voltage and
 * wavelength boxes. A parameterised table pins the exact stored float values for the two X-ray
 * lines and the listed electron voltages. Every other numeric item is checked against the
 * relativistic electron formula, computed here from CODATA constants. Further tests check the
 * fifteen-item list and its order, the box texts, and that a negative voltage raises LimitError
 * with its value in the message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>

#include "crystal_tools/radiation.h"
#include "crystal/number_text.h"

namespace qx {
namespace {

// Expected outcome for one item text; an empty optional means chooseRadiation must leave that
// field unset, so the window keeps whatever it showed before.
struct RadiationCase {
    const char* item;
    double acvol;
    std::optional<float> rambda;  // nullopt: the wavelength is kept
    std::optional<float> mmo;     // nullopt: the mass ratio is kept
    // An empty kind marks an item that is not recognised at all, as with "cuka" and "".
    std::optional<RadiationKind> kind;
    // Only the quoted item is printed, so gtest failure output names the case by its text.
    friend std::ostream& operator<<(std::ostream& os, const RadiationCase& c) { return os << '"' << c.item << '"'; }
};

class RadiationTable : public testing::TestWithParam<RadiationCase> {};

TEST_P(RadiationTable, SetsWavelengthVoltageAndMassRatio) {
    const RadiationCase& c = GetParam();
    const RadiationChoice r = chooseRadiation(c.item);
    // The voltage is widened to double and compared exactly: X-ray lines carry 0 and electron
    // items their whole kilovolt value.
    EXPECT_EQ(static_cast<double>(r.acvol), c.acvol);
    EXPECT_EQ(r.kind, c.kind);
    // ASSERT stops the case here when presence differs, so the dereference below never reaches an
    // empty optional.
    ASSERT_EQ(r.rambda.has_value(), c.rambda.has_value());
    if (c.rambda) {
        // raw() gives the stored float, so the table value must match the float literal bit for
        // bit, with no tolerance.
        EXPECT_EQ(r.rambda->raw(), *c.rambda);
    }
    ASSERT_EQ(r.mmo.has_value(), c.mmo.has_value());
    if (c.mmo) {
        EXPECT_EQ(r.mmo->raw(), *c.mmo);
    }
    // Only electron items fill the voltage box; its text must equal plainText of the voltage, e.g.
    // "100" for 100 kV.
    if (c.kind == RadiationKind::Electron) {
        EXPECT_EQ(r.voltageText, plainText(Real(c.acvol)));
    } else {
        EXPECT_EQ(r.voltageText, "");
    }
    // When the wavelength is kept, its box text must also stay empty.
    if (!c.rambda) {
        EXPECT_EQ(r.wavelengthText, "");
    }
}

// Short aliases keep each table row on one line; U is the empty kind used for items that change
// nothing.
constexpr auto X = RadiationKind::XRay;
constexpr auto E = RadiationKind::Electron;
constexpr std::optional<RadiationKind> U;

INSTANTIATE_TEST_SUITE_P(
    Items, RadiationTable,
    testing::Values(RadiationCase{"CuKa", 0, 1.542f, std::nullopt, X},
                    RadiationCase{"MoKa", 0, 0.71073f, std::nullopt, X},
                    RadiationCase{"100", 100, 0.0371f, 1.194f, E},
                    RadiationCase{"120", 120, 0.0335f, 1.22f, E},
                    RadiationCase{"200", 200, 0.0251f, 1.388f, E},
                    RadiationCase{"300", 300, 0.0197f, 1.588f, E},
                    RadiationCase{"400", 400, 0.0164f, 1.777f, E},
                    RadiationCase{"1000", 1000, 0.00872f, 2.931f, E},
                    RadiationCase{"1250", 1250, 0.00736f, 3.434f, E},
                    // Text comparison is exact; a text without a number changes nothing.
                    RadiationCase{"cuka", 0, std::nullopt, std::nullopt, U},
                    RadiationCase{"", 0, std::nullopt, std::nullopt, U}));

// Electrons of kinetic energy E (eV): p c = sqrt(E^2 + 2 E m0c^2) and
// lambda = h c / (p c); the mass ratio is (E + m0c^2) / m0c^2.
constexpr double kHcEvAngstrom = 12398.419843320026;  // h c, CODATA 2018
constexpr double kRestEnergyEv = 510998.95000;         // m0 c^2, CODATA 2018

// Items between or beyond the table rows, fractional ones like 99.5 and 100.5 included, must
// follow the formula to a relative 1e-6.
TEST(RadiationTable, EveryOtherVoltageGetsItsRelativisticWavelength) {
    for (const char* item : {"5", "10", "20", "30", "99.5", "100.5", "150", "160", "250", "350", "500", "800", "3000"}) {
        // Item texts are kilovolts; times 1000 gives eV, e.g. "20" becomes 20000 eV.
        const double e = std::stod(item) * 1000.0;
        // Worked for 20 kV: 20000^2 + 2 x 20000 x 510998.95 is about 2.084e10, whose root is about
        // 144360 eV, and 12398.42 / 144360 gives 0.085885 angstrom.
        const double lambda = kHcEvAngstrom / std::sqrt(e * e + 2 * e * kRestEnergyEv);
        // Worked for 20 kV: (20000 + 510998.95) / 510998.95 is about 1.0391.
        const double mmo = (e + kRestEnergyEv) / kRestEnergyEv;
        const RadiationChoice r = chooseRadiation(item);
        EXPECT_EQ(r.kind, E) << item;
        ASSERT_TRUE(r.rambda && r.mmo) << item;
        // Relative checks suit wavelengths as small as a hundredth of an angstrom, where a fixed
        // absolute tolerance would be either too loose or too tight.
        EXPECT_NEAR(static_cast<double>(*r.rambda) / lambda, 1.0, 1e-6) << item;
        EXPECT_NEAR(static_cast<double>(*r.mmo) / mmo, 1.0, 1e-6) << item;
        // Computed wavelengths are shown through numericText, the same form the table's electron
        // rows use.
        EXPECT_EQ(r.wavelengthText, numericText(*r.rambda)) << item;
    }
    // By hand: 20 kV 0.085885 angstrom, 1.0391 (not 0.0866 and 1); 150 kV
    // 0.02957 angstrom, 1.2935.
    EXPECT_NEAR(static_cast<double>(*chooseRadiation("20").rambda), 0.085885, 2e-5);
    EXPECT_NEAR(static_cast<double>(*chooseRadiation("20").mmo), 1.0391, 5e-5);
    EXPECT_NEAR(static_cast<double>(*chooseRadiation("150").rambda), 0.029570, 5e-6);
    EXPECT_NEAR(static_cast<double>(*chooseRadiation("150").mmo), 1.29354, 5e-5);
}

// The table rows are not replaced by the formula; the check below only bounds how far the formula
// strays from them.
TEST(RadiationTable, TheTablesVoltagesKeepTheTablesValues) {
    // The table's own values stay, though they differ from the formula in the
    // third digit; the formula lies within half a percent of each.
    for (const auto& [item, lambda, mmo] : {std::tuple{"100", 0.0371f, 1.194f}, std::tuple{"200", 0.0251f, 1.388f},
                                            std::tuple{"1250", 0.00736f, 3.434f}}) {
        const RadiationChoice r = chooseRadiation(item);
        EXPECT_EQ(r.rambda->raw(), lambda) << item;
        EXPECT_EQ(r.mmo->raw(), mmo) << item;
        const double e = std::stod(item) * 1000.0;
        // A 5e-3 tolerance on the ratio accepts the third-digit differences between the stored
        // values and the formula.
        EXPECT_NEAR(kHcEvAngstrom / std::sqrt(e * e + 2 * e * kRestEnergyEv) / lambda, 1.0, 5e-3) << item;
    }
}

// Indices 0, 1, 5 and 14 pin the X-ray lines first, "20" sixth and the largest voltage last.
TEST(RadiationTable, ListsTheFifteenItemsInOrder) {
    ASSERT_EQ(kRadiationItems.size(), 15u);
    EXPECT_EQ(kRadiationItems.front(), "CuKa");
    EXPECT_EQ(kRadiationItems[1], "MoKa");
    EXPECT_EQ(kRadiationItems[5], "20");
    EXPECT_EQ(kRadiationItems.back(), "1250");
    // Every listed item must be recognised, so no menu entry leaves the kind unset.
    for (std::string_view item : kRadiationItems) EXPECT_TRUE(chooseRadiation(item).kind.has_value());
}

// X-ray wavelengths appear as their table text; electron wavelengths, from the table or the
// formula, go through numericText.
TEST(RadiationTable, BoxTexts) {
    EXPECT_EQ(chooseRadiation("CuKa").wavelengthText, "1.542");
    EXPECT_EQ(chooseRadiation("MoKa").wavelengthText, "0.71073");
    EXPECT_EQ(chooseRadiation("1000").voltageText, "1000");
    EXPECT_EQ(chooseRadiation("1000").wavelengthText, numericText(Real(0.00872)));
    const RadiationChoice twenty = chooseRadiation("20");
    EXPECT_EQ(twenty.voltageText, "20");
    EXPECT_EQ(twenty.wavelengthText, numericText(*twenty.rambda));
    EXPECT_EQ(twenty.wavelengthText.front(), ' ');  // numeric text with its leading blank
}

// A voltage below zero is refused by throwing LimitError rather than returning a choice.
TEST(RadiationTable, ANegativeVoltageIsRefusedWithItsValue) {
    try {
        chooseRadiation("-20");
        // Reached only when chooseRadiation returned normally.
        FAIL() << "a negative voltage was taken";
    } catch (const LimitError& e) {
        // The message must contain the refused text, so the user sees which value was rejected.
        EXPECT_NE(std::string(e.what()).find("-20"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace qx
