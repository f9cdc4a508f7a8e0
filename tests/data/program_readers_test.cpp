// The program's own readers take the shipped files as they are: data/ is a
// documents root, so the fixed "C:\My Documents\..." paths resolve into it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crystal/scattering_table.h"
#include "crystal/space_group_file.h"
#include "crystal/unit_cell.h"
#include "tests/data/data_files.h"

namespace qx::test {
namespace {

const std::string kRoot = QUOLIX_SOURCE_DATA;

TEST(ProgramReaders, SymbolListOfAllGroups) {
    const std::vector<std::string> names = SpaceGrLoad(kRoot);
    ASSERT_GT(names.size(), 250u);
    EXPECT_EQ(names[1], "P1");
    EXPECT_EQ(names[14], "P21/c");
    EXPECT_EQ(names[227], "Fd-3m");
    EXPECT_EQ(names[230], "Ia-3d");
    EXPECT_EQ(names[249], "Fd-3m:2");
    EXPECT_EQ(names[250], "Fd-3c:2");
    EXPECT_EQ(names[251], "");
}

TEST(ProgramReaders, SpaceGroupBoxPathFindsTheFiles) {
    // The box spells the prefix "NO"; the files are named "No".
    const SpaceGroupFile f = readSpaceGroupFile(spaceGroupFilePath(kSpaceGroupBoxPrefix, 229), kRoot);
    EXPECT_EQ(f.CrystalSystem, "CUBIC");
    EXPECT_EQ(f.SgSymbol, "Im-3m");
    EXPECT_EQ(f.operators.size(), 96u);
}

TEST(ProgramReaders, BothScatteringTables) {
    const ScatteringTables t = loadScatteringTables(kRoot);
    EXPECT_EQ(t.AsfX.size(), 209u);
    EXPECT_EQ(t.AsfE.size(), t.AsfX.size());
    EXPECT_EQ(t.AsfX.front().symbol, "H");
    EXPECT_EQ(t.AsfX.back().symbol, "Cf");
    EXPECT_EQ(static_cast<int>(t.AsfX.back().Z), 98);
}

// One silicon site at the origin of Fd-3m (origin choice 1) gives the eight
// atoms of the diamond structure.
TEST(ProgramReaders, SiliconFillsItsCellWithEightAtoms) {
    AtomSites si{{"Si1", "Si", Real(1), {Real(0), Real(0), Real(0)}, Real(0.46)}};
    const AtomCcalcResult r = AtomCcalc(si, "C:\\My Documents\\Quolix\\SpaceGr\\NO227.dat", "abc", kRoot);
    EXPECT_EQ(r.cell.size(), 8u);
    EXPECT_EQ(r.Label20, " 8(8.0)");
}

}  // namespace
}  // namespace qx::test
