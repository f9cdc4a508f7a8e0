/*
 * Tests reading, parsing and applying a correction file of per-row horizontal shifts for the
 * 512-row picture. A file stored by the corrector must read back unchanged. A parameterised suite
 * feeds malformed texts to parseCorrectionText and checks that each refusal names the file, the
 * reason and the line. Tolerant variants of the format must give the same shifts. applyCorrection
 * is then traced pixel by pixel on a grid whose values encode their coordinates, including
 * refusals that must leave the grid untouched.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "analysis/correction_file.h"
#include "corrector/corrector_files.h"
#include "tests/support/temp_documents.h"

namespace qx {
namespace {

// Each line is "k,shift" ending in CRLF, the shift being k % 7 except on 0-based row badRow, which
// gets badShift as given; 300 records make a short file, 513 one record too many.
std::string correctionText(int records, int badRow = -1, const std::string& badShift = "") {
    std::string text;
    for (int k = 0; k < records; ++k)
        text += std::to_string(k) + "," + (k == badRow ? badShift : std::to_string(k % 7)) + "\r\n";
    return text;
}

TEST(CorrectionFile, ReadsAFileThatTheCorrectorStored) {
    test::TempDocuments docs;
    corrector::RowShifts written{};
    // (k·37) % 120 spreads the shifts over 0..119, so a row read into the wrong slot shows up.
    for (int k = 0; k < kPictureSize; ++k) written[static_cast<std::size_t>(k)] = (k * 37) % 120;
    const std::string path = docs.path("Quolix/Corrector_Standard");
    docs.write("Quolix/Corrector_Standard", "");
    corrector::writeCorrectionFile(path, written);

    const CorrectionShifts read = readCorrectionFile(path);
    for (int k = 0; k < kPictureSize; ++k)
        EXPECT_EQ(static_cast<int>(read[static_cast<std::size_t>(k)]), static_cast<int>(written[static_cast<std::size_t>(k)]))
            << k;
}

struct BadFile {
    std::string name;
    std::string text;
    std::string expected1, expected2;  // parts of the message
};

class CorrectionFileRefusal : public ::testing::TestWithParam<BadFile> {};

// The message must contain the name passed in and both expected fragments: a reason and a 1-based
// "line N:" position.
TEST_P(CorrectionFileRefusal, NamesTheFileAndLine) {
    const BadFile& c = GetParam();
    try {
        parseCorrectionText(c.text, "Corr_A");
        FAIL() << "accepted";
    } catch (const LimitError& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("Corr_A"), std::string::npos) << m;
        EXPECT_NE(m.find(c.expected1), std::string::npos) << m;
        EXPECT_NE(m.find(c.expected2), std::string::npos) << m;
    }
}

// lineNumber is 1-based, so withLine(4, ...) replaces the record of row 3 and keeps the other 511
// well formed.
std::string withLine(int lineNumber, const std::string& text) {
    std::string out;
    for (int k = 0; k < kPictureSize; ++k)
        out += (k + 1 == lineNumber ? text : std::to_string(k) + "," + std::to_string(k % 7)) + "\r\n";
    return out;
}

// Every line is one "row,shift" pair for its own row: an item too many, a
// line too many or too few would move every later shift onto another row.
INSTANTIATE_TEST_SUITE_P(
    Cases, CorrectionFileRefusal,
    ::testing::Values(BadFile{"empty", "", "ends after 0 lines", "line 1:"},
                      BadFile{"short", correctionText(300), "ends after 300 lines", "line 301:"},
                      BadFile{"shift_above_511", correctionText(512, 10, "512"), "from 0 to 511", "line 11:"},
                      BadFile{"negative_shift", correctionText(512, 200, "-3"), "\"-3\"", "line 201:"},
                      BadFile{"not_a_number", correctionText(512, 5, "x7"), "\"x7\" is not a whole", "line 6:"},
                      BadFile{"beyond_16_bits", correctionText(512, 0, "70000"), "from 0 to 511", "line 1:"},
                      BadFile{"item_too_many", withLine(1, "0,5,43"), "\"0,5,43\" is not one", "line 1:"},
                      BadFile{"shift_missing", withLine(4, "3"), "\"3\" is not one", "line 4:"},
                      BadFile{"empty_shift", withLine(4, "3,"), "\"\" is not a whole", "line 4:"},
                      BadFile{"plus_sign", withLine(9, "8,+5"), "\"+5\" is not a whole", "line 9:"},
                      BadFile{"fraction", withLine(9, "8,1.5"), "\"1.5\" is not a whole", "line 9:"},
                      BadFile{"exponent", withLine(9, "8,5e0"), "\"5e0\"", "line 9:"},
                      BadFile{"row_of_another_line", withLine(3, "5,1"), "must be the line of row 2", "line 3:"},
                      BadFile{"row_not_a_number", withLine(3, "two,1"), "must be the line of row 2", "line 3:"},
                      BadFile{"blank_line_inside", withLine(100, ""), "is not one", "line 100:"},
                      BadFile{"record_513", correctionText(513), "\"512,1\" follows the line of the last row",
                              "line 513:"},
                      BadFile{"records_after_blank_lines", correctionText(512) + "\r\n\r\n0,0\r\n",
                              "\"0,0\" follows", "line 515:"}),
    [](const auto& info) { return info.param.name; });

// Files made by hand or by other tools: line ends, blanks around the items,
// blank lines after the last row and a byte order mark do not change the shifts.
TEST(CorrectionFile, AcceptsOtherLineEndsBlanksAndAByteOrderMark) {
    std::string lf, blanks;
    for (int k = 0; k < kPictureSize; ++k) {
        lf += std::to_string(k) + "," + std::to_string(k % 7) + "\n";
        blanks += " " + std::to_string(k) + " , " + std::to_string(k % 7) + " \r\n";
    }
    const std::string plain = correctionText(512);
    // The five texts use LF endings, spaces around both items, two trailing blank lines, a UTF-8
    // byte order mark, and a final record without its line end.
    for (const std::string& text : {lf, blanks, plain + "\r\n\r\n", "\xEF\xBB\xBF" + plain,
                                    plain.substr(0, plain.size() - 2)}) {
        const CorrectionShifts s = parseCorrectionText(text, "Corr_B");
        for (int k = 0; k < kPictureSize; ++k) ASSERT_EQ(static_cast<int>(s[static_cast<std::size_t>(k)]), k % 7) << k;
    }
}

TEST(CorrectionFile, AFileFarLargerThanACorrectionFileIsRefusedBeforeReading) {
    test::TempDocuments docs;
    std::string numbers;
    while (numbers.size() < (2u << 20)) numbers += "1,2,3,4,5,6,7,8,9,10\r\n";
    const std::string path = docs.write("Quolix/numbers", numbers);
    try {
        readCorrectionFile(path);
        FAIL() << "accepted";
    } catch (const LimitError& e) {
        EXPECT_NE(std::string(e.what()).find(path + " holds " + std::to_string(numbers.size()) + " bytes"),
                  std::string::npos)
            << e.what();
    }
}

TEST(CorrectionFile, AMissingFileIsRefusedByName) {
    test::TempDocuments docs;
    const std::string path = docs.path("Quolix/NoSuchCorrection");
    try {
        readCorrectionFile(path);
        FAIL() << "accepted";
    } catch (const LimitError& e) {
        EXPECT_NE(std::string(e.what()).find("NoSuchCorrection"), std::string::npos) << e.what();
    }
}

// Each pixel holds y·1000 + x + 1, so every value is distinct and none is zero; pixel (3, 10)
// holds 10004.
PixelGrid numbered() {
    PixelGrid g(kPictureSize, kPictureSize);
    for (int y = 0; y < kPictureSize; ++y)
        for (int x = 0; x < kPictureSize; ++x) g.set(x, y, y * 1000 + x + 1);
    return g;
}

TEST(ApplyCorrection, ShiftsOneRowLeftAndPaintsTheEndGrey) {
    PixelGrid g = numbered();
    const PixelGrid before = g;
    CorrectionShifts s{};
    s[10] = 3;
    applyCorrection(g, s);
    // With shift 3, pixel x takes pixel x + 3 up to x = 507; from 508 on the row is grey, so shift
    // + 1 pixels turn grey, not shift.
    for (int x = 0; x <= 507; ++x) EXPECT_EQ(g.at(x, 10), before.at(x + 3, 10)) << x;
    for (int x = 508; x <= 511; ++x) EXPECT_EQ(g.at(x, 10), kCorrectionGrey) << x;  // 508 overwritten by grey
    for (int y = 0; y < kPictureSize; ++y) {
        if (y == 10) continue;
        for (int x = 0; x < kPictureSize; ++x) ASSERT_EQ(g.at(x, y), before.at(x, y));
    }
}

TEST(ApplyCorrection, EveryRowMovesLeftByItsOwnShift) {
    // Each row k takes shift k from the file: it moves left by s and its last
    // s + 1 pixels turn grey; a shift of 0 leaves the row as it was.
    std::mt19937 gen(7);
    // The fixed seed repeats the same random shifts on every run, and every fifth row is forced to
    // 0 to cover the unchanged case.
    std::uniform_int_distribution<int> shift(0, 511);
    PixelGrid g = numbered();
    const PixelGrid before = g;
    CorrectionShifts s{};
    for (int k = 0; k < kPictureSize; ++k) s[static_cast<std::size_t>(k)] = k % 5 == 0 ? 0 : shift(gen);
    applyCorrection(g, s);
    for (int y = 0; y < kPictureSize; ++y) {
        const int sh = s[static_cast<std::size_t>(y)];
        for (int x = 0; x < kPictureSize; ++x) {
            // Grey starts at 511 − sh, so a non-grey pixel reads at most x + sh = 510; a shift of
            // 511 greys the whole row.
            const bool grey = sh > 0 && x >= kPictureSize - 1 - sh;
            const auto want = grey ? kCorrectionGrey : before.at(x + sh, y);
            ASSERT_EQ(g.at(x, y), want) << "row " << y << " shift " << sh << " x " << x;
        }
    }
}

TEST(ApplyCorrection, RefusesAPictureOfAnotherSizeAndABadShiftUnchanged) {
    // A 256 by 256 picture is refused though its shifts are in range, and it stays as it was.
    PixelGrid small(256, 256, rgb(1, 2, 3));
    const PixelGrid before = small;
    CorrectionShifts s{};
    s[0] = 4;
    EXPECT_THROW(applyCorrection(small, s), LimitError);
    EXPECT_TRUE(small == before);

    PixelGrid g = numbered();
    const PixelGrid original = g;
    // Only row 300 is out of range, yet row 0's shift of 4 must not be applied either, so all
    // shifts are checked before any row moves.
    s[300] = 600;
    EXPECT_THROW(applyCorrection(g, s), LimitError);
    EXPECT_TRUE(g == original);  // row 0 did not move either
}

}  // namespace
}  // namespace qx
