#pragma once
// Small helpers shared by the import tests.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/structure_import.h"

namespace qx::test {

// The lines of a text written inline ('\n' ends a line).
inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The expected content of one site; b empty when the file gave none.
struct SiteExpect {
    std::string name, elem;
    double occ, x, y, z;
    std::optional<double> b;
};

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
        ASSERT_EQ(got[i].b.has_value(), want[i].b.has_value());
        if (want[i].b) {
            EXPECT_EQ(*got[i].b, Real(*want[i].b));
        }
    }
}

}  // namespace qx::test
