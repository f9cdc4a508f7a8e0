// The default camera parameter file and the sample crystal data files read
// back in their layouts, and each sample's sites fill its cell as expected.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "analysis/correction_file.h"
#include "crystal/unit_cell.h"
#include "tests/data/data_files.h"

namespace qx::test {
namespace {

// Each of the six values is compared with exact equality, so every stored real must read back as
// exactly the whole number listed; atEnd then requires that nothing follows the sixth value.
TEST(CameraFile, HoldsSixValues) {
    RecordReader in = RecordReader::open(dataFile("Quolix/Camera_Parameters_New"));
    const double expected[] = {35, 0, 0, 40, 1, 20};  // AcqAngle, X/Y shift, DetArea, XY ratio, SubNormal
    for (double v : expected) EXPECT_EQ(in.readReal(), v);
    EXPECT_TRUE(in.atEnd());
}

TEST(CorrectionFile, TheDefaultKeepsEveryRowInPlace) {
    // The shifts are first taken through the program's own reader, where every one of the
    // kPictureSize rows must have a shift of 0.
    const CorrectionShifts shifts = readCorrectionFile(dataFile("Quolix/Corrector_Standard"));
    for (int row = 0; row < kPictureSize; ++row) EXPECT_EQ(static_cast<int>(shifts[row]), 0) << row;
    // The same file is then read raw: each record is a pair of 16-bit integers whose first is the
    // row index 0, 1, ... kPictureSize - 1. The second item of each pair is read only to move past
    // it, and the final atEnd check means no pair may follow the last row.
    RecordReader in = RecordReader::open(dataFile("Quolix/Corrector_Standard"));
    for (int row = 0; row < kPictureSize; ++row) {
        EXPECT_EQ(static_cast<int>(in.readInt16Strict()), row);
        in.readInt16Strict();
    }
    EXPECT_TRUE(in.atEnd());
}

// One atom site as the crystal file stores it: label, element, occupancy, fractional x y z and B,
// in that item order.
struct Site {
    std::string label, element;
    double occ, xyz[3], b;
};

struct CrystalFile {
    double cell[6];
    std::string lattice, axes;
    int group = 0, natom = 0, njcpds = 0;
    std::vector<Site> sites;
    bool atEnd = false;
};

// Reads a crystal data file under QuolixDATA item by item: six cell reals, the lattice string, the
// group number, the axis string, the site count, then seven items for each site. The stored atEnd
// makes a file with leftover items fail the test instead of being silently accepted.
CrystalFile readCrystal(const std::string& name) {
    RecordReader in = RecordReader::open(dataFile("QuolixDATA/" + name));
    CrystalFile f;
    for (double& v : f.cell) v = in.readReal();
    f.lattice = in.readString();
    f.group = in.readInt16();
    f.axes = in.readString();
    f.natom = in.readInt16();
    for (int i = 0; i < f.natom; ++i) {
        Site s;
        s.label = in.readString();
        s.element = in.readString();
        s.occ = in.readReal();
        for (double& x : s.xyz) x = in.readReal();
        s.b = in.readReal();
        f.sites.push_back(s);
    }
    // A site count of 0 marks a card-only crystal: a line count follows, then four reals per line,
    // which are read here only to reach the end.
    if (f.natom == 0) {
        f.njcpds = in.readInt16();
        for (int i = 0; i < 4 * f.njcpds; ++i) in.readReal();
    }
    f.atEnd = in.atEnd();
    return f;
}

// Atoms per element in one cell: every operator applied to every site,
// positions within 0.01 modulo 1 counted once.
std::map<std::string, int> cellContents(const CrystalFile& f, const OperatorFile& g) {
    // Positions are kept per element, so atoms of different elements on one point are all counted,
    // while copies of the same element are merged.
    std::map<std::string, std::vector<std::array<double, 3>>> placed;
    for (const Site& s : f.sites) {
        auto& list = placed[s.element];
        for (const Operator& op : g.ops) {
            std::array<double, 3> p{};
            for (int r = 0; r < 3; ++r) {
                double v = op.t[r];
                for (int k = 0; k < 3; ++k) v += op.m[r * 3 + k] * s.xyz[k];
                // Subtracting the floor wraps each coordinate into [0, 1): -0.25 becomes 0.75 and
                // 1.0 becomes 0.
                p[r] = v - std::floor(v);
            }
            bool known = false;
            for (const auto& q : list) {
                bool same = true;
                for (int r = 0; r < 3; ++r) {
                    const double d = std::fabs(q[r] - p[r]);
                    // A difference above 0.99 also counts as the same coordinate, because wrapped
                    // values such as 0.995 and 0.002 are 0.993 apart but only 0.007 apart modulo
                    // 1.
                    same = same && (d < 0.01 || d > 0.99);
                }
                known = known || same;
            }
            if (!known) list.push_back(p);
        }
    }
    std::map<std::string, int> counts;
    // The count for an element is the number of distinct positions stored for it.
    for (const auto& [element, list] : placed) counts[element] = static_cast<int>(list.size());
    return counts;
}

// One sample file, its group number, and the atoms of each element that one full cell must hold.
struct SampleCase {
    const char* file;
    int group;
    std::map<std::string, int> cell;  // atoms per element in one cell
};
// Prints the file name so that a failing parameter is named in the test output.
std::ostream& operator<<(std::ostream& os, const SampleCase& c) { return os << c.file; }

class SampleCrystalTest : public ::testing::TestWithParam<SampleCase> {};

TEST_P(SampleCrystalTest, ReadsBackAndFillsItsCell) {
    const SampleCase& c = GetParam();
    const CrystalFile f = readCrystal(c.file);
    EXPECT_TRUE(f.atEnd);
    EXPECT_EQ(f.group, c.group);
    EXPECT_EQ(f.axes, "abc");
    const OperatorFile g = readOperatorFile(f.group);
    // The lattice letter stored in the crystal must equal the first character of its group's
    // symbol, for example "F" for Fm-3m.
    EXPECT_EQ(f.lattice, g.symbol.substr(0, 1));
    for (double v : f.cell) EXPECT_GT(v, 0.0);
    if (g.system == "CUBIC") {
        EXPECT_EQ(f.cell[0], f.cell[1]);
        EXPECT_EQ(f.cell[0], f.cell[2]);
    }
    // For both trigonal and hexagonal groups the sample cell must have gamma exactly 120 degrees.
    if (g.system == "HEXA" || g.system == "TRIGO") {
        EXPECT_EQ(f.cell[5], 120.0);
    }
    for (const Site& s : f.sites) {
        EXPECT_EQ(s.occ, 1.0) << s.label;
        EXPECT_GT(s.b, 0.0) << s.label;
    }
    // The expansion here uses the operator file read directly; the program's own expansion below
    // must agree with the same expected map.
    EXPECT_EQ(cellContents(f, g), c.cell);

    // The program's own expansion gives the same cell.
    AtomSites sites;
    // Copies each site into the program's AtomSites type, converting every double to Real.
    for (const Site& s : f.sites)
        sites.push_back({s.label, s.element, Real(s.occ), {Real(s.xyz[0]), Real(s.xyz[1]), Real(s.xyz[2])}, Real(s.b)});
    // The operator file path is built with the box prefix as the program builds it and resolved
    // against the source data root.
    const AtomCcalcResult r = AtomCcalc(sites, spaceGroupFilePath(kSpaceGroupBoxPrefix, f.group), f.axes,
                                        QUOLIX_SOURCE_DATA);
    std::map<std::string, int> programCell;
    for (const CellAtom& a : r.cell) ++programCell[a.elem];
    EXPECT_EQ(programCell, c.cell);
}

// The expected counts follow from the structures: for alpha-Al2O3 in group 167, 12 Al and 18 O are
// six formula units of two Al and three O.
INSTANTIATE_TEST_SUITE_P(
    Samples, SampleCrystalTest,
    ::testing::Values(SampleCase{"Si", 227, {{"Si", 8}}}, SampleCase{"Cu", 225, {{"Cu", 4}}},
                      SampleCase{"alpha-Fe", 229, {{"Fe", 2}}}, SampleCase{"NaCl", 225, {{"Na", 4}, {"Cl", 4}}},
                      SampleCase{"Mg", 194, {{"Mg", 2}}}, SampleCase{"alpha-Al2O3", 167, {{"Al", 12}, {"O", 18}}},
                      SampleCase{"TiO2-rutile", 136, {{"Ti", 2}, {"O", 4}}}),
    [](const auto& info) {
        // The test name keeps only the letters and digits of the file name, since gtest parameter
        // names may not hold '-': "alpha-Al2O3" becomes "alphaAl2O3".
        std::string name;
        for (const char ch : std::string(info.param.file))
            if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
        return name;
    });

// The card file starts with an ordinary cell record, but its site count is 0, so after group 225
// and the axes "abc" comes the number of card lines, each four reals.
TEST(SampleCrystals, JcpdsCardCrystalHasLinesInsteadOfAtoms) {
    RecordReader in = RecordReader::open(dataFile("QuolixDATA/Al-JCPDS"));
    for (int i = 0; i < 6; ++i) in.readReal();
    EXPECT_EQ(in.readString(), "F");
    EXPECT_EQ(static_cast<int>(in.readInt16()), 225);
    EXPECT_EQ(in.readString(), "abc");
    EXPECT_EQ(static_cast<int>(in.readInt16()), 0);
    const int lines = in.readInt16();
    EXPECT_GT(lines, 0);
    EXPECT_LE(lines, 200);
    double strongest = 0;
    for (int i = 0; i < lines; ++i) {
        const double h = in.readReal(), k = in.readReal(), l = in.readReal(), intensity = in.readReal();
        // Face-centred: h, k, l all even or all odd.
        const long sum = std::lround(h) % 2 + std::lround(k) % 2 + std::lround(l) % 2;
        EXPECT_TRUE(sum == 0 || sum == 3) << h << k << l;
        EXPECT_GT(intensity, 0.0);
        strongest = std::max(strongest, intensity);
    }
    // The intensities must be scaled so that the strongest line is exactly 100.
    EXPECT_EQ(strongest, 100.0);
    EXPECT_TRUE(in.atEnd());
}

}  // namespace
}  // namespace qx::test
