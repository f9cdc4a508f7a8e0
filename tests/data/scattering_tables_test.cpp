// "ASF-X.csv" and "ASF-E.csv": one record of 11 items per element and ion,
// every f(s = 0) within 0.5 of the electron count Z minus the charge.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/data/data_files.h"

namespace qx::test {
namespace {

// The neutral elements in order of atomic number, from H with Z 1 to Cf with Z 98, so an element's
// index plus one is its Z.
const char* const kElements[] = {
    "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si", "P",  "S",  "Cl",
    "Ar", "K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn", "Ga", "Ge", "As", "Se",
    "Br", "Kr", "Rb", "Sr", "Y",  "Zr", "Nb", "Mo", "Tc", "Ru", "Rh", "Pd", "Ag", "Cd", "In", "Sn", "Sb",
    "Te", "I",  "Xe", "Cs", "Ba", "La", "Ce", "Pr", "Nd", "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er",
    "Tm", "Yb", "Lu", "Hf", "Ta", "W",  "Re", "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po", "At",
    "Rn", "Fr", "Ra", "Ac", "Th", "Pa", "U",  "Np", "Pu", "Am", "Cm", "Bk", "Cf"};

// One table record: the symbol, four a and b coefficients, the constant c and the atomic number z.
struct AsfRecord {
    std::string symbol;
    double a[4], b[4], c;
    int z;
};

struct Symbol {
    std::string element;
    int charge = 0;
};

// "Fe" -> Fe, 0; "Fe2+" -> Fe, +2; "O1-" -> O, -1.
Symbol splitSymbol(const std::string& s) {
    // The charge is the number that starts at the first digit and its sign comes from the last
    // character, so "Cu2+" gives +2 and "Cl1-" gives -1; atoi stops at the sign. A symbol with no
    // digit is a neutral atom.
    const auto digit = s.find_first_of("0123456789");
    if (digit == std::string::npos) return {s, 0};
    const int n = std::atoi(s.c_str() + digit);
    return {s.substr(0, digit), s.back() == '-' ? -n : n};
}

std::vector<AsfRecord> readTable(const std::string& path) {
    RecordReader in = RecordReader::open(path);
    std::vector<AsfRecord> rows;
    // Records are read until the reader reports the end, so the number of rows comes from the file
    // alone.
    while (!in.atEnd()) {
        AsfRecord r;
        r.symbol = in.readString();
        // The a and b coefficients stand interleaved in the file, a1 b1 a2 b2 ... a4 b4, before c
        // and z.
        for (int k = 0; k < 4; ++k) {
            r.a[k] = in.readReal();
            r.b[k] = in.readReal();
        }
        r.c = in.readReal();
        r.z = in.readInt16();
        rows.push_back(r);
    }
    return rows;
}

class AsfFileTest : public ::testing::TestWithParam<std::string> {};

// Checks the raw text: each line must split on commas into exactly 11 items, the symbol, eight
// coefficients, c and z, and start with the quote of the symbol. The split ignores quotes, so a
// comma inside a symbol would also change the count.
TEST_P(AsfFileTest, EveryLineHoldsElevenItems) {
    RecordReader in = RecordReader::open(dataFile(GetParam()));
    int lines = 0;
    while (!in.atEnd()) {
        const std::string line = in.readLine();
        ++lines;
        std::istringstream items(line);
        int count = 0;
        for (std::string item; std::getline(items, item, ',');) ++count;
        EXPECT_EQ(count, 11) << line;
        EXPECT_EQ(line.front(), '"') << line;
    }
    // More than 98 lines means at least one record beyond the 98 neutral atoms.
    EXPECT_GT(lines, 98);
    EXPECT_LE(lines, 300);
}

TEST_P(AsfFileTest, EachRecordScattersItsElectronsAtZeroAngle) {
    const std::vector<AsfRecord> rows = readTable(dataFile(GetParam()));
    ASSERT_LE(rows.size(), 300u);
    std::set<std::string> symbols;
    // element counts the neutral records seen so far; it is the index of the next expected neutral
    // symbol and, just after an atom, that atom's Z.
    std::size_t element = 0;
    for (const AsfRecord& r : rows) {
        EXPECT_TRUE(symbols.insert(r.symbol).second) << "repeated " << r.symbol;
        const Symbol s = splitSymbol(r.symbol);
        if (s.charge == 0) {
            // The neutral atoms stand in order H ... Cf, each ion after its atom.
            ASSERT_LT(element, std::size(kElements));
            EXPECT_EQ(r.symbol, kElements[element]);
            EXPECT_EQ(r.z, static_cast<int>(element) + 1) << r.symbol;
            ++element;
        } else {
            // An ion must come after at least one neutral atom and belongs to the last one read,
            // so its z is element rather than element + 1: "Fe2+" after Fe, with element at 26,
            // must have z 26.
            ASSERT_GT(element, 0u);
            EXPECT_EQ(s.element, kElements[element - 1]) << r.symbol;
            EXPECT_EQ(r.z, static_cast<int>(element)) << r.symbol;
        }
        // At s = 0 each of the four Gaussian terms reduces to its a coefficient, so f(0) is the
        // sum of the a values plus c.
        const double f0 = r.a[0] + r.a[1] + r.a[2] + r.a[3] + r.c;
        // For Fe2+ this sum must be within 0.5 of 26 - 2 = 24 electrons.
        EXPECT_NEAR(f0, r.z - s.charge, 0.5) << r.symbol;
    }
    // Every one of the 98 neutral atoms must have appeared in the table.
    EXPECT_EQ(element, std::size(kElements));
}

INSTANTIATE_TEST_SUITE_P(BothTables, AsfFileTest,
                         ::testing::Values("Quolix/Asf/ASF-X.csv", "Quolix/Asf/ASF-E.csv"),
                         [](const auto& info) { return info.param.find("ASF-X") != std::string::npos ? "X" : "E"; });

TEST(AsfTables, KnownRecordsAndIons) {
    const std::vector<AsfRecord> rows = readTable(dataFile("Quolix/Asf/ASF-X.csv"));
    // Searches rows linearly and returns a pointer into it, or nullptr when no record has that
    // symbol.
    auto find = [&](const std::string& symbol) -> const AsfRecord* {
        for (const AsfRecord& r : rows)
            if (r.symbol == symbol) return &r;
        return nullptr;
    };
    for (const char* ion : {"H1-", "Li1+", "O1-", "Na1+", "Cl1-", "Fe2+", "Fe3+", "Cu1+", "Cu2+", "U6+"})
        EXPECT_NE(find(ion), nullptr) << ion;
    const AsfRecord* si = find("Si");
    ASSERT_NE(si, nullptr);
    EXPECT_EQ(si->z, 14);
    // EXPECT_FLOAT_EQ compares within a few units in the last place of a float, so the
    // coefficients are checked as 32-bit values.
    EXPECT_FLOAT_EQ(si->a[0], 6.2915f);
    EXPECT_FLOAT_EQ(si->b[3], 81.6937f);
    EXPECT_FLOAT_EQ(si->c, 1.1407f);
}

// The electron table is loaded but never used for a calculation; it is
// shipped with the same coefficients.
TEST(AsfTables, ElectronTableHoldsTheSameRecords) {
    RecordReader x = RecordReader::open(dataFile("Quolix/Asf/ASF-X.csv"));
    RecordReader e = RecordReader::open(dataFile("Quolix/Asf/ASF-E.csv"));
    while (!x.atEnd() && !e.atEnd()) EXPECT_EQ(x.readLine(), e.readLine());
    EXPECT_TRUE(x.atEnd() && e.atEnd());
}

}  // namespace
}  // namespace qx::test
