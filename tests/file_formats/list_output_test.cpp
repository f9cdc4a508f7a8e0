/*
 * Checks the list records and print items made from unit-cell atoms and from a reflection table.
 * Records open with a count line and quote their texts. Print items give each number a leading
 * blank or minus and drop the leading zero. Reflection output follows the count passed in, which
 * may not pass the table's filled rows.
 */
#include "file_formats/list_output.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

ReflectionTable twoReflections() {
    ReflectionTable t;
    t.rows.resize(3);  // row 0 is the scratch row
    t.rows[1] = Reflection{1, 1, 1, 0.25, 10.5, -0.5, 100, 20};
    t.rows[2] = Reflection{-2, 0, 0, 0.5, 8, 0, 50, 40};
    return t;
}

TEST(ListOutput, AtomRecordsStartWithTheCount) {
    const UnitCellAtoms atoms{CellAtom{"Si1", "Si", 1, {0, 0.25, 0.5}, 0.5}};
    const std::vector<std::string> lines = cellAtomListRecords(atoms);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "1");
    EXPECT_EQ(lines[1].substr(0, 12), "\"Si1\",\"Si\",1");
    EXPECT_EQ(cellAtomListRecords({}), std::vector<std::string>{"0"});
}

TEST(ListOutput, PrintItemsAreNumericTextsWithALeadingBlank) {
    const UnitCellAtoms atoms{CellAtom{"Si1", "Si", 1, {0, 0.25, -0.5}, 0.5}};
    EXPECT_EQ(cellAtomPrintItems(atoms),
              (std::vector<PrintItems>{{"Si1", "Si", " 1", " 0", " .25", "-.5", " .5"}}));
    EXPECT_EQ(reflectionPrintItems(twoReflections(), 2),
              (std::vector<PrintItems>{{" 1", " 1", " 1", " .25", " 10.5", "-.5"}, {"-2", " 0", " 0", " .5", " 8", " 0"}}));
}

TEST(ListOutput, ReflectionRecordsFollowTheCountNotTheTable) {
    // Only rows 1 to count are taken: 1 gives one record, and 0 gives none at all, with no "0"
    // count line as the atom records have. 3 exceeds the two filled rows, so LimitError is thrown,
    // and an empty table fails even for 1.
    EXPECT_EQ(reflectionListRecords(twoReflections(), 1).size(), 1u);
    EXPECT_TRUE(reflectionListRecords(twoReflections(), 0).empty());
    EXPECT_THROW(reflectionListRecords(twoReflections(), 3), LimitError);
    EXPECT_THROW(reflectionPrintItems(ReflectionTable{}, 1), LimitError);
}

}  // namespace
}  // namespace qx
