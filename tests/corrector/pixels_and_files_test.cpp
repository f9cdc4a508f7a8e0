/*
 * Tests the pixel steps and file output of the corrector. straightenRow moves a row left by its
 * shift and fills the freed end with kCorrectionGrey. columnProfile sums a darkness measure over
 * rows 1…510 for columns 1…510, and profileCurve turns it into 510 points. writeCorrectionFile and
 * writeProfileFile write "index,value" lines ending in CRLF, and RecordReader reads the correction
 * file back as 16-bit integers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "corrector/column_profile.h"
#include "corrector/corrector_files.h"
#include "crystal/record_file.h"
#include "crystal/row_straightening.h"
#include "tests/support/temp_documents.h"

namespace qx::corrector {
namespace {

// Colours vary along the row, so moved pixels can be traced back to their source.
std::vector<Color> rampRow() {
    std::vector<Color> row(512);
    for (int x = 0; x < 512; ++x) row[x] = rgb(x % 256, x / 2, 7);
    return row;
}

struct ShiftCase {
    int shift;
    friend std::ostream& operator<<(std::ostream& os, const ShiftCase& c) { return os << "shift" << c.shift; }
};

class StraightenRow : public testing::TestWithParam<ShiftCase> {};

// For shift s, pixel x takes the old pixel x+s for x below 511−s, and the last s+1 pixels turn
// grey; for s ≥ 511 the max(0, …) covers the whole row, and s = 0 leaves the row as it was.
TEST_P(StraightenRow, MovesLeftAndGreysTheLastShiftPlusOne) {
    const int s = GetParam().shift;
    const std::vector<Color> before = rampRow();
    std::vector<Color> row = before;
    straightenRow(row, s);
    if (s == 0) {
        EXPECT_EQ(row, before);
        return;
    }
    for (int x = 0; x < 511 - s; ++x) EXPECT_EQ(row[x], before[x + s]) << x;
    for (int x = std::max(0, 511 - s); x < 512; ++x) EXPECT_EQ(row[x], kCorrectionGrey) << x;
}

INSTANTIATE_TEST_SUITE_P(Shifts, StraightenRow,
                         testing::Values(ShiftCase{0}, ShiftCase{1}, ShiftCase{3}, ShiftCase{100}, ShiftCase{511},
                                         ShiftCase{512}, ShiftCase{2000}),
                         [](const testing::TestParamInfo<ShiftCase>& i) {
                             return "shift" + std::to_string(i.param.shift);
                         });

TEST(StraightenRow, ShiftOneGreysExactlyTheLastTwo) {
    std::vector<Color> row = rampRow();
    const std::vector<Color> before = row;
    straightenRow(row, 1);
    EXPECT_EQ(row[509], before[510]);
    EXPECT_EQ(row[510], kCorrectionGrey);
    EXPECT_EQ(row[511], kCorrectionGrey);
}

// Each row adds 256 − colour/65536, so pure white (16777215) adds almost nothing. Columns 0 and
// 511 stay 0, and the 510-point curve is flat at 256.
TEST(ColumnProfile, WhitePictureIsFlatAndNearZero) {
    const PixelGrid white(512, 512);
    const ColumnProfile p = columnProfile(white);
    for (int x = 1; x <= 510; ++x) {
        EXPECT_EQ(p[x], p[1]);
        EXPECT_NEAR(p[x], 510 * (256.0 - 16777215.0 / 65536.0), 1e-3);
    }
    EXPECT_EQ(p[0], 0.0);
    EXPECT_EQ(p[511], 0.0);
    const auto curve = profileCurve(p);
    ASSERT_EQ(curve.size(), 510u);
    for (const auto& pt : curve) EXPECT_FLOAT_EQ(pt.y.raw(), 256.0f);
}

// The callback receives columns 1…510 in order. Black adds exactly 256 per row; red (255) and grey
// 56 add slightly less, grey least because its colour value is larger. Column 400 differs only on
// rows 0 and 511, so it equals column 1.
TEST(ColumnProfile, DarkAndRedPixelsCountAsDark) {
    PixelGrid g(512, 512);
    for (int y = 0; y < 512; ++y) g.set(100, y, rgb(0, 0, 0));
    for (int y = 0; y < 512; ++y) g.set(200, y, rgb(255, 0, 0));
    for (int y = 0; y < 512; ++y) g.set(300, y, rgb(56, 56, 56));
    g.set(400, 0, rgb(0, 0, 0));    // row 0 and row 511 take no part
    g.set(400, 511, rgb(0, 0, 0));
    int calls = 0;
    const ColumnProfile p = columnProfile(g, [&](int x) { EXPECT_EQ(x, ++calls); });
    EXPECT_EQ(calls, 510);
    // Each partial sum is stored at 32 bits, so large sums drift by up to
    // half a unit in the last place per row.
    EXPECT_EQ(p[100], 510 * 256.0);
    EXPECT_NEAR(p[200], 510 * (256.0 - 255.0 / 65536.0), 2.0);
    EXPECT_NEAR(p[300], 510 * (256.0 - rgb(56, 56, 56) / 65536.0), 2.0);
    EXPECT_LT(p[300], p[200]);
    EXPECT_EQ(p[400], p[1]);
    const auto curve = profileCurve(p);
    EXPECT_FLOAT_EQ(curve[99].y.raw(), 256.0f);
    // Curve point 0 is column 1, which is white, so it lies near 0.
    EXPECT_LT(curve[0].y, 1.0);
}

// The file holds one "row,shift\r\n" line per row, row 0 first, 512 lines in all; RecordReader
// reads them back as pairs of 16-bit integers and then reports the end.
TEST(CorrectionFile, HoldsRowAndShiftOfEveryRowBottomFirst) {
    test::TempDocuments docs;
    RowShifts s{};
    for (int y = 0; y < 512; ++y) s[y] = Int16(y == 0 ? 14 : y % 7);
    const std::string path = docs.path("Corrector_Standard");
    writeCorrectionFile(path, s);
    const std::string text = docs.read("Corrector_Standard");
    EXPECT_EQ(text.substr(0, 11), "0,14\r\n1,1\r\n");
    RecordReader r = RecordReader::open(path);
    for (int y = 0; y < 512; ++y) {
        EXPECT_EQ(r.readInt16(), y);
        EXPECT_EQ(r.readInt16(), s[y]);
    }
    EXPECT_TRUE(r.atEnd());
}

// A negative shift throws before any file is created.
TEST(CorrectionFile, NegativeShiftIsRefusedAndNothingWritten) {
    test::TempDocuments docs;
    RowShifts s{};
    s[300] = Int16(-1);
    const std::string path = docs.path("neg");
    EXPECT_THROW(writeCorrectionFile(path, s), LimitError);
    EXPECT_FALSE(std::ifstream(path).good());
}

// Columns 1 to 510 give 510 lines; the last line is 510 and 20.5+510 = 530.5.
TEST(ProfileFile, HoldsColumnsOneTo510) {
    test::TempDocuments docs;
    ColumnProfile p{};
    for (int x = 1; x <= 510; ++x) p[x] = 20.5 + x;
    p[1] = 20.5;
    writeProfileFile(docs.path("profile.txt"), p);
    const std::string text = docs.read("profile.txt");
    EXPECT_EQ(text.substr(0, 8), "1,20.5\r\n");
    std::istringstream lines(text);
    std::string line;
    int n = 0;
    while (std::getline(lines, line)) ++n;
    EXPECT_EQ(n, 510);
    EXPECT_EQ(text.substr(text.size() - 11), "510,530.5\r\n");
}

}  // namespace
}  // namespace qx::corrector
