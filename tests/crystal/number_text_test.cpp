/*
 * Pins down, case by case, the readers that turn text into numbers and the writers that turn
 * numbers into text. leadingNumber reads the number at the start of a text, skipping blanks inside
 * it, while strictNumber accepts only a whole text that is one number. boxNumber, boxReal and
 * their variants apply these to named input boxes and throw LimitError with messages naming the
 * box. numericText and plainText write numbers in a general form. digitPattern renders values
 * through #, 0 and point patterns, and stringPattern, leftColumn and rightColumn place texts into
 * layouts.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <ostream>
#include <string>

#include "crystal/number_text.h"

namespace qx {
namespace {

// ---------------------------------------------------------------- leading number

struct LeadingCase {
    const char* text;
    double expected;
    friend std::ostream& operator<<(std::ostream& os, const LeadingCase& c) {
        return os << "\"" << c.text << "\" -> " << c.expected;
    }
};

class LeadingNumber : public testing::TestWithParam<LeadingCase> {};

TEST_P(LeadingNumber, ReadsTheNumberAtTheStart) {
    // EXPECT_DOUBLE_EQ allows four units in the last place, so values such as 0.02 need not match
    // bit for bit.
    EXPECT_DOUBLE_EQ(leadingNumber(GetParam().text), GetParam().expected);
}

// Blanks, tabs and newlines anywhere inside the number are dropped (" 1 2" → 12, "1 e 2" → 100).
// Reading stops at the first other character, so "1,234" gives 1 and "5..3" gives 5. An exponent
// with no digits is left off ("1E+" → 1). No number at all gives 0, as does a value below the
// double range ("1e-400").
INSTANTIATE_TEST_SUITE_P(
    Cases, LeadingNumber,
    testing::Values(LeadingCase{"12.5", 12.5}, LeadingCase{" 1 2", 12}, LeadingCase{"3.5A", 3.5},
                    LeadingCase{"1,5", 1}, LeadingCase{"-.25", -0.25}, LeadingCase{"1E3", 1000},
                    LeadingCase{"", 0}, LeadingCase{"abc", 0}, LeadingCase{"1 0", 10},
                    LeadingCase{"  -3.5e2xyz", -350}, LeadingCase{".5", 0.5}, LeadingCase{"-", 0},
                    LeadingCase{"1,234", 1}, LeadingCase{"\t4\n2", 42}, LeadingCase{"+7", 7},
                    LeadingCase{"2.", 2}, LeadingCase{"1E", 1}, LeadingCase{"1E+", 1},
                    LeadingCase{"2e-2", 0.02}, LeadingCase{"5..3", 5}, LeadingCase{".", 0},
                    LeadingCase{"1e-400", 0}, LeadingCase{"1 e 2", 100}));

TEST(LeadingNumberLocale, PointIsAlwaysThePoint) {
    // The point never depends on regional settings; a comma ends the number.
    EXPECT_DOUBLE_EQ(leadingNumber("3.75"), 3.75);
    EXPECT_DOUBLE_EQ(leadingNumber("3,75"), 3.0);
}

TEST(LeadingNumberLimits, MagnitudeBeyondDoubleIsAnOverflow) {
    EXPECT_THROW(leadingNumber("1E400"), LimitError);
    EXPECT_THROW(leadingNumber("-9e999"), LimitError);
    // The digits alone may pass the range, with or without an exponent.
    const std::string zeros(400, '0');
    // The whole digit string counts toward the range, so 1 followed by 400 zeros overflows with no
    // exponent at all.
    EXPECT_THROW(leadingNumber("1" + zeros), LimitError);
    // The range is judged on the combined value: 5e400·1e-50 = 5e350 and 1e-5·1e314 = 1e309 stay
    // too large, while 1e400·1e-390 = 1e10 reads fine below.
    EXPECT_THROW(leadingNumber("5" + zeros + "e-50"), LimitError);
    EXPECT_THROW(leadingNumber("0.00001e314"), LimitError);
    // strictNumber reports the same overflow as no value instead of throwing.
    EXPECT_FALSE(strictNumber("1" + zeros).has_value());
}

TEST(ShownItem, KeepsShortTextsAndCutsLongOrBinaryOnes) {
    struct Case {
        std::string item, shown;
    };
    const std::string forty(40, 'a');
    // Texts of up to 40 characters are kept, and a longer one keeps its first 40 and gains "...".
    // Bytes such as NUL, 0x01, 0xff, tab, CR and LF each become '?', while printable ones stay.
    for (const Case& c : {Case{"", ""}, Case{"5.43(2)", "5.43(2)"}, Case{forty, forty},
                          Case{forty + "b", forty + "..."}, Case{std::string(10'000'000, 'x'), std::string(40, 'x') + "..."},
                          Case{std::string("BM\x00\x01\xff", 5), "BM???"}, Case{"a\tb\r\n", "a?b??"}}) {
        EXPECT_EQ(shownItem(c.item), c.shown) << c.shown;
    }
}

// A box value past the 32-bit range names the box, its text and the range.
TEST(BoxReal, BeyondTheRealNamesTheBoxAndTheRange) {
    // Values within the 32-bit range pass through; 3e38 read by leadingReal equals Real(3e38)
    // exactly.
    EXPECT_EQ(static_cast<double>(boxReal("2.5", "a=")), 2.5);
    EXPECT_EQ(static_cast<double>(leadingReal("3e38x", "a=")), static_cast<double>(Real(3e38)));
    const std::string range = ", outside the range of a 32-bit real, from -3.4E+38 to 3.4E+38.";
    struct Case {
        std::string text, message;
        bool strict;
    };
    // 1e308 fits a double but not the 32-bit real, so it is refused like 1E400. The caption "u ="
    // appears as "u", and the message quotes the whole typed text, trailing letters included.
    for (const Case& c : {Case{"1e308", "Overflow: \"u\" holds \"1e308\"" + range, true},
                          Case{"-4e38", "Overflow: \"u\" holds \"-4e38\"" + range, true},
                          Case{"1e308abc", "Overflow: \"u\" holds \"1e308abc\"" + range, false},
                          Case{"1E400", "Overflow: \"u\" holds \"1E400\"" + range, false}}) {
        try {
            if (c.strict)
                boxReal(c.text, "u =");
            else
                leadingReal(c.text, "u =");
            ADD_FAILURE() << c.text;
        } catch (const LimitError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    try {
        boxReal(std::string(1'000'000, '9') + "x", "b=");
        ADD_FAILURE();
    } catch (const LimitError& e) {
        // A million-digit text still yields a message under 120 characters, so a long text is cut
        // before it is quoted.
        EXPECT_LT(std::string(e.what()).size(), 120u);
    }
}

TEST(LeadingNumberLimits, MagnitudeBelowDoubleIsZero) {
    const std::string zeros(400, '0');
    // Underflow gives 0: a point followed by 400 zeros and a 1, 1e400·1e-800, and 1000e-330 =
    // 1e-327 all fall below the smallest double, and 0e999 is 0 however large its exponent.
    EXPECT_EQ(leadingNumber("0." + zeros + "1"), 0.0);
    EXPECT_EQ(leadingNumber("1" + zeros + "e-800"), 0.0);
    EXPECT_EQ(leadingNumber("1000e-330"), 0.0);
    EXPECT_EQ(leadingNumber("0e999"), 0.0);
    EXPECT_DOUBLE_EQ(leadingNumber("1" + zeros + "e-390"), 1e10);
}

// ---------------------------------------------------------------- strict number

struct StrictCase {
    const char* text;
    bool ok;
    double expected;
    friend std::ostream& operator<<(std::ostream& os, const StrictCase& c) {
        return os << "\"" << c.text << "\"" << (c.ok ? " ok" : " fails");
    }
};

class StrictNumber : public testing::TestWithParam<StrictCase> {};

TEST_P(StrictNumber, AcceptsExactlyOneNumber) {
    const auto result = strictNumber(GetParam().text);
    ASSERT_EQ(result.has_value(), GetParam().ok);
    if (GetParam().ok) {
        EXPECT_DOUBLE_EQ(*result, GetParam().expected);
    }
}

// Surrounding blanks are allowed but inner ones are not, so "1 2" fails here though leadingNumber
// reads 12. Trailing text, a comma, a lone sign or point, a bare exponent or an overflow all give
// no value.
INSTANTIATE_TEST_SUITE_P(Cases, StrictNumber,
                         testing::Values(StrictCase{"12.5", true, 12.5}, StrictCase{"  -3 ", true, -3},
                                         StrictCase{"1E3", true, 1000}, StrictCase{"-.25", true, -0.25},
                                         StrictCase{"2.5e-1", true, 0.25}, StrictCase{"", false, 0},
                                         StrictCase{"   ", false, 0}, StrictCase{"abc", false, 0},
                                         StrictCase{"3.5A", false, 0}, StrictCase{"1,5", false, 0},
                                         StrictCase{"1 2", false, 0}, StrictCase{"-", false, 0},
                                         StrictCase{"1E", false, 0}, StrictCase{".", false, 0},
                                         StrictCase{"1E400", false, 0}));

// A box a calculation reads must hold one number; the refusal names the box
// by its caption (without the trailing "=") and quotes what was typed.
TEST(BoxNumber, ReadsOneNumberOrNamesTheBoxAndText) {
    EXPECT_DOUBLE_EQ(boxNumber(" 5.4309 ", "a="), 5.4309);
    try {
        boxNumber("3.2x49", "a=");
        FAIL() << "3.2x49 was read as a number";
    } catch (const LimitError& e) {
        // The caption loses its trailing "=" and the typed text is quoted as it was.
        EXPECT_STREQ(e.what(), "\"a\" holds \"3.2x49\", which is not a number.");
    }
    try {
        // A blank-only box gets its own message rather than the not-a-number one.
        boxNumber("  ", "Dmin(A)=");
        FAIL() << "an empty box was read as a number";
    } catch (const LimitError& e) {
        EXPECT_STREQ(e.what(), "\"Dmin(A)\" is empty: type a number.");
    }
    // Where an empty box has a meaning of its own, only blanks give nothing.
    EXPECT_FALSE(boxNumberIfAny(" \t ", "u=").has_value());
    // Surrounding blanks are trimmed as in boxNumber, and a text that is not a number still
    // throws.
    EXPECT_EQ(boxNumberIfAny(" -2 ", "u="), -2.0);
    EXPECT_THROW(boxNumberIfAny("x", "u="), LimitError);
}

// ---------------------------------------------------------------- numeric text

struct TextCase {
    std::string name;
    std::string text;
    std::string expected;
    friend std::ostream& operator<<(std::ostream& os, const TextCase& c) {
        return os << c.name << " -> \"" << c.expected << "\"";
    }
};

class NumberToText : public testing::TestWithParam<TextCase> {};

TEST_P(NumberToText, GivesTheExactText) { EXPECT_EQ(GetParam().text, GetParam().expected); }

// A non-negative value gets a leading blank where a minus would stand, -0 prints as " 0", and
// fractions drop the 0 before the point (" .5"). Real values round to 7 significant digits,
// doubles to 15. Real values from 1e-4 up to 9999999 stay fixed; outside that span the exponent
// form has a sign and at least two digits. For doubles the upper change is at 1e15. Rounding comes
// before the form is chosen, so 9.9999997e-5 becomes 1.000000e-4 and prints fixed, and
// 999999999999999.75 rounds to 1E+15.
INSTANTIATE_TEST_SUITE_P(
    NumericText, NumberToText,
    testing::Values(
        TextCase{"int 5", numericText(5), " 5"}, TextCase{"int -12", numericText(-12), "-12"},
        TextCase{"int 0", numericText(0), " 0"}, TextCase{"Int16 7", numericText(Int16(7)), " 7"},
        TextCase{"Int32 -70000", numericText(Int32(-70000)), "-70000"},
        TextCase{"long 100000", numericText(100000LL), " 100000"},
        TextCase{"real 0.5", numericText(Real(0.5)), " .5"},
        TextCase{"real -0.25", numericText(Real(-0.25)), "-.25"},
        TextCase{"real 2.5", numericText(Real(2.5)), " 2.5"}, TextCase{"real 3", numericText(Real(3)), " 3"},
        TextCase{"real third", numericText(Real(1.0 / 3.0)), " .3333333"},
        TextCase{"real 1.5E-07", numericText(Real(1.5e-7)), " 1.5E-07"},
        TextCase{"real 0", numericText(Real(0)), " 0"}, TextCase{"real -0.5", numericText(Real(-0.5)), "-.5"},
        TextCase{"real 100000", numericText(Real(100000)), " 100000"},
        TextCase{"real 0.1", numericText(Real(0.1)), " .1"},
        TextCase{"real -0", numericText(Real(-0.0)), " 0"},
        // Where exponent form begins and ends.
        TextCase{"real 1E-4", numericText(Real(1e-4)), " .0001"},
        TextCase{"real 1.234E-4", numericText(Real(1.234e-4)), " .0001234"},
        TextCase{"real 1E-5", numericText(Real(1e-5)), " 1E-05"},
        TextCase{"real -9.5E-5", numericText(Real(-9.5e-5)), "-9.5E-05"},
        TextCase{"real 9999999", numericText(Real(9999999)), " 9999999"},
        TextCase{"real 1E7", numericText(Real(1e7)), " 1E+07"},
        TextCase{"real 12345678", numericText(Real(12345678)), " 1.234568E+07"},
        TextCase{"real 9.9999997E-5 carries", numericText(Real(9.9999997e-5)), " .0001"},
        TextCase{"double carries into exponent form", numericText(999999999999999.75), " 1E+15"},
        TextCase{"real 1E20", numericText(Real(1e20)), " 1E+20"},
        TextCase{"real 1E-30", numericText(Real(1e-30)), " 1E-30"},
        TextCase{"real 123.456", numericText(Real(123.456)), " 123.456"},
        TextCase{"double 0.1", numericText(0.1), " .1"},
        TextCase{"double third", numericText(1.0 / 3.0), " .333333333333333"},
        TextCase{"double 0.5", numericText(0.5), " .5"},
        TextCase{"double 2/3", numericText(2.0 / 3.0), " .666666666666667"},
        TextCase{"double 1E14+1", numericText(1e14 + 1), " 100000000000001"},
        TextCase{"double 1E15", numericText(1e15), " 1E+15"},
        TextCase{"double 1E-5", numericText(1e-5), " 1E-05"},
        TextCase{"double 1.5E-123", numericText(-1.5e-123), "-1.5E-123"},
        TextCase{"double float 0.1", numericText(static_cast<double>(0.1f)), " .100000001490116"}),
    [](const testing::TestParamInfo<TextCase>& info) { return "n" + std::to_string(info.index); });

// plainText drops the leading blank and keeps the 0 before the point, but uses the same exponent
// form as numericText (1.5E-07).
INSTANTIATE_TEST_SUITE_P(
    PlainText, NumberToText,
    testing::Values(TextCase{"real 0.5", plainText(Real(0.5)), "0.5"},
                    TextCase{"real -0.25", plainText(Real(-0.25)), "-0.25"},
                    TextCase{"real 3", plainText(Real(3)), "3"}, TextCase{"int 20", plainText(20), "20"},
                    TextCase{"real 0.1", plainText(Real(0.1)), "0.1"}, TextCase{"int 1", plainText(1), "1"},
                    TextCase{"real 1", plainText(Real(1)), "1"}, TextCase{"int -4", plainText(-4), "-4"},
                    TextCase{"Int16 0", plainText(Int16(0)), "0"},
                    TextCase{"Int32 123456", plainText(Int32(123456)), "123456"},
                    TextCase{"long -9", plainText(-9LL), "-9"}, TextCase{"real 0", plainText(Real(0)), "0"},
                    TextCase{"real 1.5E-07", plainText(Real(1.5e-7)), "1.5E-07"},
                    TextCase{"real 0.001", plainText(Real(0.001)), "0.001"},
                    TextCase{"double 20.25", plainText(20.25), "20.25"}),
    [](const testing::TestParamInfo<TextCase>& info) { return "p" + std::to_string(info.index); });

// ---------------------------------------------------------------- digit patterns

struct PatternCase {
    double value;
    const char* pattern;
    const char* expected;
    bool asDouble = false;  // false: the value is a 32-bit real
    friend std::ostream& operator<<(std::ostream& os, const PatternCase& c) {
        return os << c.value << (c.asDouble ? " (double)" : " (real)") << " with \"" << c.pattern << "\" -> \""
                  << c.expected << "\"";
    }
};

class DigitPattern : public testing::TestWithParam<PatternCase> {};

// In a pattern, 0 forces a digit, # shows one only when needed, the point is written even with no
// digits after it ("5." from "##0.###"), and blanks are copied. Integer digits beyond the pattern
// are still written (1234 with "##0"). The value is rounded to the places the pattern allows, half
// away from zero (0.25 → "0.3" with "#0.0"). A minus goes before a leading blank ("- 1.50"). A
// negative value that rounds to all zeros loses its sign, while -0.005 rounds away to "-0.01" and
// keeps it.
TEST_P(DigitPattern, RendersExactly) {
    const PatternCase& c = GetParam();
    // Unless asDouble is set, the value is narrowed to Real before formatting.
    const std::string text = c.asDouble ? digitPattern(c.value, c.pattern) : digitPattern(Real(c.value), c.pattern);
    EXPECT_EQ(text, c.expected);
}

// Every digit pattern the program formats with, each with its known results.
INSTANTIATE_TEST_SUITE_P(
    PatternTable, DigitPattern,
    testing::Values(PatternCase{7, "##0", "7"}, PatternCase{1234, "##0", "1234"}, PatternCase{7, "###0", "7"},
                    PatternCase{35.26, "##0.0", "35.3"}, PatternCase{1.5, "##0.00", "1.50"},
                    PatternCase{2.5, "##0.000", "2.500"}, PatternCase{0.125, "##0.000", "0.125"},
                    PatternCase{2.5, "##0.0000", "2.5000"}, PatternCase{0.25, "#0.0", "0.3"},
                    PatternCase{0.5, "#0.00", "0.50"}, PatternCase{2.5, "#0.000", "2.500"},
                    PatternCase{4.5, "#0.0000", "4.5000"}, PatternCase{4, "##0.0##", "4.0"},
                    PatternCase{1.25, "##0.0##", "1.25"}, PatternCase{2.125, "##0.0##", "2.125"},
                    PatternCase{5, "##0.###", "5."}, PatternCase{0.25, "##0.###", "0.25"},
                    PatternCase{0.25, "##0.####", "0.25"}, PatternCase{1, "##0.####", "1."},
                    PatternCase{90, "####.###", "90."}, PatternCase{109.5, "####.###", "109.5"},
                    PatternCase{0.5, "###.##", ".5"}, PatternCase{12, "###.##", "12."},
                    PatternCase{160.125, "######.##", "160.13"}, PatternCase{12.34, "###0.#", "12.3"},
                    PatternCase{12, "###0.#", "12."}, PatternCase{12.5, "###0.000", "12.500"},
                    PatternCase{1, "#0.0###", "1.0"}, PatternCase{0.125, "#0.0###", "0.125"},
                    PatternCase{0.25, "#0.0####", "0.25"}, PatternCase{0.5, "#0.0####", "0.5"},
                    PatternCase{21.845, " ##0.000", " 21.845"}, PatternCase{12.345, " ###0.00", " 12.35"},
                    PatternCase{-1.5, " ###0.00", "- 1.50"}, PatternCase{7, "## ", "7 "},
                    PatternCase{0, "## ", " "}));

// 1.005 and 12.345 are stored as doubles just below the half, yet the expected texts round them
// up. Carries ripple through every digit and may widen the integer part: 99.99 → "100.0" and
// 999999.5 → "1000000". Digits below the last place only round, so 0.0005 gives "0.001" and
// 0.00049 gives "0.000". With "#0.0####", 1.5e-5 and 1.4e-5 round at the fifth place to 2 and 1.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, DigitPattern,
    testing::Values(PatternCase{0.125, "##0.00", "0.13"}, PatternCase{1.005, "##0.00", "1.01", true},
                    PatternCase{-0.25, "##0.000", "-0.250"}, PatternCase{0, "##0.####", "0."},
                    PatternCase{0, "###.##", "."}, PatternCase{2.5, "##0", "3"}, PatternCase{-2.5, "##0", "-3"},
                    PatternCase{99.99, "##0.0", "100.0"}, PatternCase{0.4, "##0", "0"},
                    PatternCase{12.345, " ###0.00", " 12.35", true}, PatternCase{0.05, "##0.0", "0.1"},
                    PatternCase{-0.05, "##0.0", "-0.1"}, PatternCase{9.9999, "#0.000", "10.000"},
                    PatternCase{999.95, "##0.0", "1000.0", true}, PatternCase{1e20, "##0", "100000000000000000000", true},
                    PatternCase{1.5e-7, "##0.000", "0.000"}, PatternCase{123456.7, "##0.0", "123456.7"},
                    PatternCase{0.0005, "#0.000", "0.001"}, PatternCase{0.00049, "#0.000", "0.000"},
                    PatternCase{0.1, "#0.0000000000", "0.1000000000"},
                    PatternCase{0.1, "#0.0000000000", "0.1000000000", true},
                    PatternCase{160.125, "######.##", "160.13", true},
                    // Carries through every place, and values far from the pattern's places.
                    PatternCase{-9.99999, "#0.0", "-10.0"}, PatternCase{999999.5, "##0", "1000000"},
                    PatternCase{99999.99999999, "##0.000", "100000.000", true},
                    PatternCase{1234567, "###.##", "1234567."}, PatternCase{3e-30, "#0.0####", "0.0"},
                    PatternCase{1.5e-5, "#0.0####", "0.00002"}, PatternCase{1.4e-5, "#0.0####", "0.00001"}));

TEST(DigitPatternWide, AllDigitsOfAHugeDouble) {
    // Huge doubles are written in full, as 15 significant digits followed by zeros up to the
    // units: 309 digits for the largest double, and a 1 with 300 zeros for 1e300.
    EXPECT_EQ(digitPattern(-1e300, " ###0.00"), "- 1" + std::string(300, '0') + ".00");
    EXPECT_EQ(digitPattern(1.7976931348623157e308, "##0"), "179769313486232" + std::string(294, '0'));
}

// A negative value that rounds to all zeros is written without a sign.
INSTANTIATE_TEST_SUITE_P(NegativeZero, DigitPattern,
                         testing::Values(PatternCase{-0.001, "##0.00", "0.00"}, PatternCase{-0.4, "##0", "0"},
                                         PatternCase{-0.004, "###.##", "."}, PatternCase{-0.2, "## ", " "},
                                         PatternCase{-0.005, "##0.00", "-0.01"}));

struct IntegerPatternCase {
    int value;
    const char* pattern;
    const char* expected;
    friend std::ostream& operator<<(std::ostream& os, const IntegerPatternCase& c) {
        return os << c.value << " with \"" << c.pattern << "\"";
    }
};

class IntegerDigitPattern : public testing::TestWithParam<IntegerPatternCase> {};

TEST_P(IntegerDigitPattern, RendersEveryIntegerKindAlike) {
    const IntegerPatternCase& c = GetParam();
    // int, Int16 and Int32 must give the same text. Integers take fractional places as zeros (12 →
    // "12.00"), and a run of 0 in the pattern pads with leading zeros (5 → "05").
    EXPECT_EQ(digitPattern(c.value, c.pattern), c.expected);
    EXPECT_EQ(digitPattern(Int16(c.value), c.pattern), c.expected);
    EXPECT_EQ(digitPattern(Int32(c.value), c.pattern), c.expected);
}

// -32768 is the lowest Int16, so every case fits all three kinds.
INSTANTIATE_TEST_SUITE_P(Cases, IntegerDigitPattern,
                         testing::Values(IntegerPatternCase{7, "##0", "7"}, IntegerPatternCase{1234, "##0", "1234"},
                                         IntegerPatternCase{0, "## ", " "}, IntegerPatternCase{-5, "###0", "-5"},
                                         IntegerPatternCase{12, "##0.00", "12.00"},
                                         IntegerPatternCase{-32768, "##0", "-32768"},
                                         IntegerPatternCase{3, "###.##", "3."}, IntegerPatternCase{0, "###.##", "."},
                                         IntegerPatternCase{5, "00", "05"}));

// ---------------------------------------------------------------- string patterns and columns

TEST(StringPattern, TheWholeTextReplacesTheRun) {
    // Only the run of & is replaced, by the whole text whatever its length; text before and after
    // the run, blanks included, is kept.
    EXPECT_EQ(stringPattern("Fe1", "(&&&&&&) -"), "(Fe1) -");
    EXPECT_EQ(stringPattern("", "&&&&&&"), "");
    EXPECT_EQ(stringPattern("Fe1", "&&&&&&"), "Fe1");
    EXPECT_EQ(stringPattern("LongerThanSix", "(&&&&&&)   "), "(LongerThanSix)   ");
    EXPECT_EQ(stringPattern("O2", "(&&&&&&)   "), "(O2)   ");
}

struct ColumnCase {
    std::string text;
    int padding;  // -1: left-aligned
    int width;
    std::string expected;
    friend std::ostream& operator<<(std::ostream& os, const ColumnCase& c) {
        return os << "\"" << c.text << "\" p" << c.padding << " w" << c.width;
    }
};

class Column : public testing::TestWithParam<ColumnCase> {};

// Padding makes values line up; a value wider than its column is never cut.
TEST_P(Column, PadsButNeverCutsTheValue) {
    const ColumnCase& c = GetParam();
    // A negative padding selects leftColumn, which pads on the right up to width; otherwise
    // rightColumn pads on the left.
    const std::string text = c.padding < 0 ? leftColumn(c.text, c.width) : rightColumn(c.text, c.padding, c.width);
    EXPECT_EQ(text, c.expected);
}

// A text at least as wide as the column comes back unchanged, signed or not ("-1000" at width 4).
// An empty text gives only blanks, and leftColumn with width 0 returns its text as it is.
INSTANTIATE_TEST_SUITE_P(Cases, Column,
                         testing::Values(ColumnCase{"12.5", 6, 8, "    12.5"}, ColumnCase{"ABCDEFGHIJ", 2, 8, "ABCDEFGHIJ"},
                                         ColumnCase{"7", 6, 8, "      7"},  // padding too small: shorter
                                         ColumnCase{"", 8, 8, "        "}, ColumnCase{"- 1518.59", 6, 8, "- 1518.59"},
                                         ColumnCase{" 1518.59", 6, 8, " 1518.59"},  // exactly fits
                                         ColumnCase{"-100", 5, 4, "-100"}, ColumnCase{"-1000", 5, 4, "-1000"},
                                         ColumnCase{"Fe1", -1, 8, "Fe1     "}, ColumnCase{"LongLabel1", -1, 8, "LongLabel1"},
                                         ColumnCase{"-0.1234567", -1, 10, "-0.1234567"}, ColumnCase{"", -1, 3, "   "},
                                         ColumnCase{"abc", -1, 0, "abc"}));

}  // namespace
}  // namespace qx
