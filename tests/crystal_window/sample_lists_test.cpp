// The reflection lists of the sample crystals, loaded through the window, must
// read line for line as the reference files in tests/fixtures/reflection_lists.
// Those files were written by the one-reflection-at-a-time build (scalar
// sine and cosine, one thread); the lists made now with vector sine and
// cosine on every core must not differ in a single character.
//
// QUOLIX_WRITE_LIST_REFERENCES=<folder> writes the lists into that folder
// instead of comparing (only to remake the references from a trusted build).

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>

#include "tests/support/crystal_window_fixture.h"

namespace qx::test {
namespace {

struct SampleCase {
    const char* crystal;    // file below QuolixDATA
    const char* radiation;  // Combo1 item
    const char* dmin;       // Text15
    friend void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.crystal << ' ' << c.radiation << ' ' << c.dmin; }
};

std::string caseName(const SampleCase& c) {
    std::string name = std::string(c.crystal) + "_" + c.radiation + "_" + c.dmin;
    for (char& ch : name)
        if (ch == '.' || ch == '-') ch = '_';
    return name;
}

std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class SampleLists : public CrystalWindowTest, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(SampleLists, EqualTheReferenceLineForLine) {
    const SampleCase& c = GetParam();
    Main1& w = main1();
    user([&] {
        w.Combo1->setText(c.radiation);
        w.Combo1_Click();
        w.Text15->setText(c.dmin);
    });
    load(dataPath(c.crystal));
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
    const std::vector<std::string> rows = listRows(*w.List2);
    const std::string file = caseName(c) + ".txt";

    if (const char* out = std::getenv("QUOLIX_WRITE_LIST_REFERENCES")) {
        std::ofstream f(std::string(out) + "/" + file, std::ios::binary);
        for (const std::string& row : rows) f << row << '\n';
        GTEST_SKIP() << "reference written";
    }

    const std::vector<std::string> expected = readLines(fixturePath("reflection_lists/" + file));
    ASSERT_FALSE(expected.empty()) << "missing reference " << file;
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) ASSERT_EQ(rows[i], expected[i]) << "row " << i;
}

INSTANTIATE_TEST_SUITE_P(
    EverySample, SampleLists,
    ::testing::Values(SampleCase{"Cu", "CuKa", "0.6"}, SampleCase{"Cu", "200", "0.5"},
                      SampleCase{"Mg", "CuKa", "0.7"}, SampleCase{"Mg", "200", "0.7"},
                      SampleCase{"NaCl", "MoKa", "0.7"}, SampleCase{"NaCl", "20", "1.0"},
                      SampleCase{"Si", "CuKa", "0.6"}, SampleCase{"Si", "200", "0.7"},
                      SampleCase{"TiO2-rutile", "CuKa", "0.8"}, SampleCase{"TiO2-rutile", "300", "0.7"},
                      SampleCase{"alpha-Al2O3", "CuKa", "0.9"}, SampleCase{"alpha-Al2O3", "200", "1.0"},
                      SampleCase{"alpha-Fe", "MoKa", "0.5"}, SampleCase{"alpha-Fe", "200", "0.5"},
                      SampleCase{"Al-JCPDS", "CuKa", "0.6"}),
    [](const ::testing::TestParamInfo<SampleCase>& info) { return caseName(info.param); });

}  // namespace
}  // namespace qx::test
