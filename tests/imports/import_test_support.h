#pragma once
// Small helpers shared by the import tests.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "imports/structure_import.h"

namespace qx::test {

// The lines of a text written inline ('\n' ends a line).
inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The expected content of one site.
struct SiteExpect {
    std::string name, elem;
    double occ, x, y, z;
    double b;
};

// B from an isotropic U, worked out here: 8 pi^2 U.
inline double bOfU(double u) { return 8 * 3.14159265358979323846 * 3.14159265358979323846 * u; }

inline void expectSites(const std::vector<ImportedSite>& got, const std::vector<SiteExpect>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("site " + std::to_string(i + 1));
        EXPECT_EQ(got[i].name, want[i].name);
        EXPECT_EQ(got[i].elem, want[i].elem);
        EXPECT_EQ(got[i].occ, Real(want[i].occ));
        EXPECT_EQ(got[i].xyz[0], Real(want[i].x));
        EXPECT_EQ(got[i].xyz[1], Real(want[i].y));
        EXPECT_EQ(got[i].xyz[2], Real(want[i].z));
        EXPECT_FLOAT_EQ(static_cast<float>(static_cast<double>(got[i].b)), static_cast<float>(want[i].b));
    }
}

}  // namespace qx::test
