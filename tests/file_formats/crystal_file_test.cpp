/*
 * Tests the text crystal file reader and writer. readCrystalFileText takes comma-separated items
 * in sequence, whatever the line breaks, into a cell record, a site count with its sites or, for a
 * count of 0, card lines, and refuses faults naming file, line and item. crystalFileText and
 * writeCrystalFile write the same layout with CRLF line ends, and the save tests read the text
 * back through the same reader. readCrystalFile adds opening a path, for which TempDocuments
 * supplies a scratch documents root.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "file_formats/crystal_file.h"
#include "crystal/numbers.h"
#include "tests/support/temp_documents.h"

namespace qx {
namespace {

// The usual cell record: six reals, the lattice letter, group 227 and the axis setting, ended by
// CRLF; most cases append counts and records to it.
const char* const kCellLine = "5.431,5.431,5.431,90,90,90,\"F\",227,\"abc\"\r\n";

// Fails the current test when the text is refused and then returns an empty CrystalFileData, so
// that the caller's own checks fail instead of dereferencing an absent result.
CrystalFileData mustRead(const std::string& text) {
    CrystalFileReadResult r = readCrystalFileText(text, "test.dat");
    EXPECT_TRUE(r.ok()) << r.error;
    if (!r.ok()) return {};
    return *r.data;
}

TEST(CrystalFileRead, AByteOrderMarkBeforeTheCellIsSkipped) {
    // The three leading bytes are the UTF-8 byte order mark, which the reader must skip before the
    // first cell length.
    const CrystalFileData d = mustRead("\xEF\xBB\xBF" + std::string(kCellLine) + "1\r\n\"Si1\",\"Si\",1,0,0,0,.5\r\n");
    EXPECT_FLOAT_EQ(d.cell.a.raw(), 5.431f);
    EXPECT_EQ(static_cast<int>(d.cell.sg), 227);
    ASSERT_EQ(d.sites.size(), 1u);
    EXPECT_EQ(d.sites[0].name, "Si1");
}

TEST(CrystalFileRead, CellRecordAndSites) {
    const CrystalFileData d = mustRead(std::string(kCellLine) +
                                       "2\r\n"
                                       "\"Si1\",\"Si\",1,0,0,0,.5\r\n"
                                       "\"O 1\",\"O\",.5,.125,-.25,1.5E-07,1\r\n");
    // FLOAT_EQ is used for 5.431 and 1.5E-07, which have no exact binary form; 90, 0.5 and -0.25
    // are exact and are compared with EXPECT_EQ.
    EXPECT_FLOAT_EQ(d.cell.a.raw(), 5.431f);
    EXPECT_FLOAT_EQ(d.cell.c.raw(), 5.431f);
    EXPECT_EQ(d.cell.gamma.raw(), 90.0f);
    EXPECT_EQ(d.cell.lattice, "F");
    EXPECT_EQ(static_cast<int>(d.cell.sg), 227);
    EXPECT_EQ(d.cell.axisSet, "abc");
    EXPECT_FALSE(d.cellOnly);
    // natom holds the count as read, 2 here, next to the sites it named.
    EXPECT_EQ(static_cast<int>(d.natom), 2);
    ASSERT_EQ(d.sites.size(), 2u);
    EXPECT_EQ(d.sites[1].name, "O 1");  // a quoted string keeps its blank
    EXPECT_EQ(d.sites[1].elem, "O");
    EXPECT_EQ(d.sites[1].occ.raw(), 0.5f);
    EXPECT_EQ(d.sites[1].xyz[1].raw(), -0.25f);
    EXPECT_FLOAT_EQ(d.sites[1].xyz[2].raw(), 1.5e-7f);
    EXPECT_EQ(d.sites[0].b.raw(), 0.5f);
    EXPECT_FALSE(d.jcpds.has_value());  // a crystal with sites keeps the lines it had
}

TEST(CrystalFileRead, ItemsAreTakenInSequenceWhateverTheLineBreaks) {
    // The six cell reals span two lines and the group, axes, site count, site name and element
    // share a third, yet each value lands in its field: beta 100, axes "cab" and one Fe site.
    const CrystalFileData d = mustRead("3,4,5\r\n90,100,90\r\n\"C\",12,\"cab\",1,\"A\",\"Fe\"\r\n1,0,0,0,0\r\n");
    EXPECT_EQ(d.cell.beta.raw(), 100.0f);
    EXPECT_EQ(d.cell.axisSet, "cab");
    ASSERT_EQ(d.sites.size(), 1u);
    EXPECT_EQ(d.sites[0].elem, "Fe");
}

TEST(CrystalFileRead, CellOnlyFile) {
    // With nothing after the cell record the file is cell-only, natom is set to -1 and no card
    // list is held.
    const CrystalFileData d = mustRead(kCellLine);
    EXPECT_TRUE(d.cellOnly);
    EXPECT_EQ(static_cast<int>(d.natom), -1);
    EXPECT_TRUE(d.sites.empty());
    EXPECT_FALSE(d.jcpds.has_value());
}

TEST(CrystalFileRead, BlankLinesAfterTheLastRecordAreNoItems) {
    // Blank and whitespace-only lines after the cell still leave a cell-only file; after a count
    // of 0 they are taken as no line count, so the card list is present but empty.
    EXPECT_TRUE(mustRead(std::string(kCellLine) + "\r\n\r\n").cellOnly);
    EXPECT_EQ(mustRead(std::string(kCellLine) + "0\r\n  \r\n").jcpds->size(), 0u);
}

TEST(CrystalFileRead, CountMinusOneIsNotACellOnlyFile) {
    // What a save writes after a cell-only load; the card lines after it are not read.
    const CrystalFileData d = mustRead(std::string(kCellLine) + "-1\r\n1\r\n1,1,1,100\r\n");
    // An explicit count of -1 leaves cellOnly false, though natom is -1 just as for a cell-only
    // file.
    EXPECT_FALSE(d.cellOnly);
    EXPECT_EQ(static_cast<int>(d.natom), -1);
    EXPECT_FALSE(d.jcpds.has_value());
}

TEST(CrystalFileRead, NoSitesAndNoCount) {
    // A count of 0 with no line count after it gives an empty but present card list.
    const CrystalFileData d = mustRead(std::string(kCellLine) + "0\r\n");
    EXPECT_EQ(static_cast<int>(d.natom), 0);
    ASSERT_TRUE(d.jcpds.has_value());
    EXPECT_TRUE(d.jcpds->empty());
}

TEST(CrystalFileRead, JcpdsLines) {
    // I/Io is held as a 32-bit real, in which 55.5 is exact, so it is compared with EXPECT_EQ.
    const CrystalFileData d = mustRead(std::string(kCellLine) + "0\r\n2\r\n1,1,1,100\r\n2,2,0,55.5\r\n");
    ASSERT_TRUE(d.jcpds.has_value());
    ASSERT_EQ(d.jcpds->size(), 2u);
    EXPECT_EQ(static_cast<double>((*d.jcpds)[1].h), 2.0);
    EXPECT_EQ(static_cast<double>((*d.jcpds)[1].l), 0.0);
    EXPECT_EQ((*d.jcpds)[1].i.raw(), 55.5f);
}

TEST(CrystalFileRead, LineCountIsKeptAsTheFileGivesIt) {
    struct Case {
        const char* tail;  // after the cell record
        int njcpds;
        std::size_t lines;
    };
    // A count below 0 reads no lines; what follows it is not read.
    const Case cases[] = {{"0\r\n", 0, 0}, {"0\r\n1\r\n1,1,1,100\r\n", 1, 1}, {"0\r\n-2\r\n", -2, 0},
                          {"0\r\n-1\r\n", -1, 0}};
    // For the tail "0\r\n-2\r\n" the count -2 is kept as njcpds while no line is read and the list
    // stays empty.
    for (const Case& c : cases) {
        const CrystalFileData d = mustRead(std::string(kCellLine) + c.tail);
        EXPECT_EQ(static_cast<int>(d.njcpds), c.njcpds) << c.tail;
        ASSERT_TRUE(d.jcpds.has_value()) << c.tail;
        EXPECT_EQ(d.jcpds->size(), c.lines) << c.tail;
    }
}

// Whatever stands after the records the counts call for, and a quote left
// open, refuse the file with the line it stands on; blank lines are no items.
TEST(CrystalFileRead, TrailingRecordsAndOpenQuotesAreRefused) {
    struct Case {
        std::string text;
        const char* fault;
    };
    const std::string cell = kCellLine;
    const Case cases[] = {
        {"1,2,3,4,5,6,\"P\",2,\"abc\"\r\n0\r\n0\r\n1,2,3,4,5,6\r\n", "line 4: the file goes on after its last record"},
        {cell + "1\r\n\"Si1\",\"Si\",1,0,0,0,.5\r\n\"Si2\",\"Si\",1,.5,.5,.5,.5\r\n",
         "line 4: the file goes on after its last record"},
        {cell + "0\r\n1\r\n1,1,1,100\r\n2,0,0,50\r\n", "line 5: the file goes on after its last record"},
        {cell + "0\r\n-1\r\n1,1,1,100\r\n", "line 4: the file goes on after its last record"},
        {cell + "-1\r\n1\r\n1,1,1,100\r\n7\r\n", "line 5: the file goes on after its last record"},
        {"5.431,5.431,5.431,90,90,90,\"F\",227,\"a\r\n", "line 1: a text in quotes is not closed"},
        {cell + "1\r\n\"Si1,\"Si\",1,0,0,0,.5\r\n", "line 3: a text in quotes is not closed"},
    };
    for (const Case& c : cases) {
        // Only part of the message is matched, so the file name and other wording may surround the
        // fault text.
        const CrystalFileReadResult r = readCrystalFileText(c.text, "bad.dat");
        EXPECT_FALSE(r.ok()) << c.text;
        EXPECT_NE(r.error.find(c.fault), std::string::npos) << r.error;
    }
    // What a save writes after a count of -1 is no trailing record, nor are blank lines.
    EXPECT_TRUE(readCrystalFileText(cell + "-1\r\n2\r\n1,1,1,100\r\n2,0,0,50\r\n\r\n \r\n", "ok.dat").ok());
}

// Values a crystal cannot be computed with are refused by line and value:
// a group without an operator file of the program, an axis setting it does
// not know, an angle no cell has, site values the structure factors cannot
// carry.
TEST(CrystalFileRead, ValuesNoCrystalCanHaveAreRefusedByLineAndValue) {
    struct Case {
        std::string text;
        const char* fault;  // "" when the file is read
    };
    const std::string site = "1\r\n\"Si1\",\"Si\",1,0,0,0,.5\r\n";
    // Builds a cell record with the given angles, group and axis text; the edges stay 5.431 and
    // the lattice letter F.
    const auto cell = [](const std::string& angles, const std::string& group, const std::string& axis) {
        return "5.431,5.431,5.431," + angles + ",\"F\"," + group + ",\"" + axis + "\"\r\n";
    };
    // The limits shown here are inclusive where accepted: group 250, occupancy 1000 and B -100 all
    // read, while 251, an occupancy of 1E30 or -0.5 and a B of -10000 are refused; an angle of 0
    // reads, as the case marks.
    const Case cases[] = {
        {cell("90,90,90", "0", "abc") + site, "line 1: the space-group number 0 is not between 1 and 250"},
        {cell("90,90,90", "251", "abc"), "line 1: the space-group number 251 is not between 1 and 250"},
        {cell("90,90,90", "-1", "abc") + "0\r\n", "line 1: the space-group number -1 is not between 1 and 250"},
        {cell("90,90,90", "250", "abc"), ""},
        {cell("90,90,90", "227", "zzz") + site, "line 1: the axis setting \"zzz\" is not one of abc, cab, bca, a-cb, ba-c, -cba"},
        {cell("90,90,90", "227", "") + site, "line 1: the axis setting \"\" is not one of"},
        {cell("90,90,90", "227", "ABC") + site, "the axis setting \"ABC\""},
        {cell("90,90,90", "227", "c-ba") + site, ""},
        {cell("90,90,90", "227", "ba-c") + site, ""},
        {cell("359,90,90", "1", "abc"), "line 1: the cell angle alpha 359 is not an angle of a cell, which lies above 0 "
                                        "and below 180 degrees"},
        {cell("90,180,90", "1", "abc"), "line 1: the cell angle beta 180 is not an angle of a cell"},
        {cell("90,90,-60", "1", "abc"), "line 1: the cell angle gamma -60 is not an angle of a cell"},
        {cell("0,90,179.9", "1", "abc"), ""},  // 0: not entered yet
        {cell("90,90,90", "227", "abc") + "1\r\n\"Si1\",\"Si\",1E30,0,0,0,.5\r\n",
         "line 3: the occupancy 1E+30 of site Si1 lies outside the range 0 to 1000"},
        {cell("90,90,90", "227", "abc") + "1\r\n\"Si1\",\"Si\",-.5,0,0,0,.5\r\n", "the occupancy -0.5 of site Si1"},
        {cell("90,90,90", "227", "abc") + "1\r\n\"Si1\",\"Si\",1,0,0,0,\r\n-1E4\r\n",
         "line 4: B = -10000 of site Si1 lies outside the range -100 to 1000"},
        {cell("90,90,90", "227", "abc") + "1\r\n\"Si1\",\"Si\",1000,0,0,0,-100\r\n", ""},
        // Written with blanks: each quoted text swallows the rest of its line.
        {"5.431 5.431 5.431 90 90 90 \"F\" 227 \"abc\"\r\n1\r\n\"Si1\" \"Si\" 1 0 0 0 .5\r\n",
         "line 3: the axis setting \"Si1\" is not one of abc, cab, bca, a-cb, ba-c, -cba (is the file written with "
         "blanks in place of commas between its items?)"},
    };
    for (const Case& c : cases) {
        const CrystalFileReadResult r = readCrystalFileText(c.text, "bad.dat");
        // An empty fault string marks a file that must be read; otherwise the message must hold
        // both the fault text and the file name.
        if (*c.fault == '\0') {
            EXPECT_TRUE(r.ok()) << c.text << r.error;
            continue;
        }
        EXPECT_FALSE(r.ok()) << c.text;
        EXPECT_NE(r.error.find(c.fault), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("bad.dat"), std::string::npos) << r.error;
    }
}

TEST(CrystalFileRead, CardIndicesAreRealsAndKeepTheirFraction) {
    // The card reader keeps what the card says; such a line simply matches no reflection.
    const CrystalFileData d = mustRead(std::string(kCellLine) + "0\r\n1\r\n1.5,0,-2,10\r\n");
    ASSERT_EQ(d.jcpds->size(), 1u);
    EXPECT_EQ(static_cast<double>((*d.jcpds)[0].h), 1.5);
    EXPECT_EQ(static_cast<double>((*d.jcpds)[0].l), -2.0);
    // The card lines just read are written back with a site count of 0, and the index 1.5 comes
    // out as "1.5" with its fraction.
    CrystalCellRecord cell{Real(4), Real(4), Real(4), Real(90), Real(90), Real(90), "P", Int16(221), "abc"};
    EXPECT_EQ(crystalFileText({cell, Int16(0), {}, *d.jcpds}), "4,4,4,90,90,90,\"P\",221,\"abc\"\r\n0\r\n1\r\n1.5,0,-2,10\r\n");
}

// A first count below -1 opens the older layout: four more counts follow and the fourth, here 2,
// is taken as the site count, after which the sites are read.
TEST(CrystalFileRead, OlderLayoutTakesTheLastOfFourCounts) {
    const CrystalFileData d = mustRead(std::string(kCellLine) +
                                       "-3\r\n7\r\n8\r\n9\r\n2\r\n"
                                       "\"A\",\"Si\",1,0,0,0,0\r\n\"B\",\"O\",1,.5,.5,.5,0\r\n");
    EXPECT_EQ(static_cast<int>(d.natom), 2);
    ASSERT_EQ(d.sites.size(), 2u);
    EXPECT_EQ(d.sites[1].name, "B");
}

TEST(CrystalFileRead, OlderLayoutWithANegativeCountReadsNothingMore) {
    // Here the fourth count is -5, so natom becomes -5, no site or card line is read, and the file
    // still counts as not cell-only.
    const CrystalFileData d = mustRead(std::string(kCellLine) + "-2,1,2,3,-5\r\n");
    EXPECT_EQ(static_cast<int>(d.natom), -5);
    EXPECT_FALSE(d.cellOnly);
    EXPECT_TRUE(d.sites.empty());
    EXPECT_FALSE(d.jcpds.has_value());
}

// 1000 sites and 200 card lines are the largest tables accepted; the TooManySites and TooManyLines
// cases below show 1001 and 201 refused.
TEST(CrystalFileRead, AFullTableIsAccepted) {
    std::string text = std::string(kCellLine) + "1000\r\n";
    for (int i = 0; i < 1000; ++i) text += "\"X\",\"Si\",1,0,0,0,0\r\n";
    EXPECT_EQ(mustRead(text).sites.size(), 1000u);
    text = std::string(kCellLine) + "0\r\n200\r\n";
    for (int i = 0; i < 200; ++i) text += "1,0,0,10\r\n";
    EXPECT_EQ(mustRead(text).jcpds->size(), 200u);
}

// name prints the case in failure output through operator<<; line is the number the message must
// cite after "line ", and fault a part of its text.
struct BadFileCase {
    const char* name;
    std::string text;
    int line;
    const char* fault;  // expected within the message
    friend std::ostream& operator<<(std::ostream& os, const BadFileCase& c) { return os << c.name; }
};

std::string repeated(const std::string& row, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += row;
    return s;
}

class MalformedCrystalFile : public testing::TestWithParam<BadFileCase> {};

// The path is passed through as given, so the message must contain it unchanged alongside "line
// N:" and the fault text.
TEST_P(MalformedCrystalFile, IsRefusedNamingFileLineAndFault) {
    const BadFileCase& c = GetParam();
    const CrystalFileReadResult r = readCrystalFileText(c.text, "C:/data/bad.dat");
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error.find("C:/data/bad.dat"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("line " + std::to_string(c.line) + ":"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.fault), std::string::npos) << r.error;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, MalformedCrystalFile,
    testing::Values(
        BadFileCase{"Empty", "", 1, "empty"},
        BadFileCase{"CellNotANumber", "5.4,abc,5,90,90,90,\"P\",1,\"abc\"\r\n", 1, "cell length b is not a number"},
        BadFileCase{"CellCut", "5.4,5.4,5.4\r\n90,90\r\n", 2, "the cell angle gamma"},
        BadFileCase{"GroupNotAnInteger", "5,5,5,90,90,90,\"P\",x1,\"abc\"\r\n", 1, "space-group number"},
        BadFileCase{"GroupOverflow", "5,5,5,90,90,90,\"P\",40000,\"abc\"\r\n", 1, "space-group number"},
        BadFileCase{"SiteCountNotANumber", std::string(kCellLine) + "two\r\n", 2, "site count"},
        BadFileCase{"SiteCut", std::string(kCellLine) + "2\r\n\"A\",\"Si\",1,0,0,0,0\r\n\"B\",\"Si\",1\r\n", 4,
                    "x of site 2"},
        BadFileCase{"SiteCoordinateBad", std::string(kCellLine) + "1\r\n\"A\",\"Si\",1,0,zero,0,0\r\n", 3,
                    "y of site 1 is not a number"},
        BadFileCase{"TooManySites", std::string(kCellLine) + "1001\r\n" + repeated("\"X\",\"Si\",1,0,0,0,0\r\n", 1001),
                    2, "1001 atom sites"},
        BadFileCase{"OlderLayoutCut", std::string(kCellLine) + "-3\r\n7\r\n8\r\n", 4, "older layout"},
        BadFileCase{"TooManyLines", std::string(kCellLine) + "0\r\n201\r\n" + repeated("1,0,0,10\r\n", 201), 3,
                    "201 JCPDS lines"},
        BadFileCase{"LineCut", std::string(kCellLine) + "0\r\n2\r\n1,1,1,100\r\n2,2\r\n", 5, "L of JCPDS line 2"},
        BadFileCase{"LineIntensityBad", std::string(kCellLine) + "0\r\n1\r\n1,1,1,strong\r\n", 4,
                    "I/Io of JCPDS line 1 is not a number"},
        // Numbers past the 32-bit real: the value and the range, not "is not a number".
        BadFileCase{"CellPastTheReal", "1e39,5,5,90,90,90,\"P\",1,\"abc\"\r\n", 1,
                    "the cell length a \"1e39\" is outside the range of a 32-bit real, from -3.4E+38 to 3.4E+38"},
        BadFileCase{"CellPastADouble", "5,5,5,90,90,-1E400,\"P\",1,\"abc\"\r\n", 1,
                    "the cell angle gamma \"-1E400\" is outside the range of a 32-bit real"},
        BadFileCase{"BPastTheReal", std::string(kCellLine) + "1\r\n\"A\",\"Si\",1,0,0,0,1E39\r\n", 3,
                    "B of site 1 \"1E39\" is outside the range of a 32-bit real, from -3.4E+38 to 3.4E+38"},
        BadFileCase{"LinePastTheReal", std::string(kCellLine) + "0\r\n1\r\n1,1,1,5e38\r\n", 4,
                    "I/Io of JCPDS line 1 \"5e38\" is outside the range of a 32-bit real"}));

TEST(CrystalFileRead, MissingFileIsRefused) {
    test::TempDocuments docs;
    const std::string path = docs.path("QuolixDATA/none.dat");
    // The message for a missing file must carry its full path and the words "cannot be opened".
    const CrystalFileReadResult r = readCrystalFile(path);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error.find(path), std::string::npos);
    EXPECT_NE(r.error.find("cannot be opened"), std::string::npos) << r.error;
    EXPECT_FALSE(readCrystalFile(docs.root()).ok());  // a folder is no file
}

// A crystal as the window holds it, for the save tests.
struct SaveFixture : testing::Test {
    // An F-centred cell in group 225 with the axes "abc", written in front of every saved text
    // below.
    CrystalCellRecord cell{Real(4.05), Real(4.05), Real(4.05), Real(90), Real(90), Real(90), "F", Int16(225), "abc"};
    // O1 carries values that test the number writer: 0.25, -0.25 and 1e-7, which are written as
    // .25, -.25 and 1E-07.
    AtomSites sites{AtomSite{"Al1", "Al", Real(1), {Real(0), Real(0), Real(0)}, Real(0.5)},
                    AtomSite{"O1", "O", Real(0.25), {Real(0.5), Real(-0.25), Real(1e-7)}, Real(1)}};
    JcpdsLines lines{JcpdsLine{Real(1), Real(1), Real(1), Real(100)},
                     JcpdsLine{Real(2), Real(0), Real(0), Real(47.5)}};
    test::TempDocuments docs;
};

TEST_F(SaveFixture, WritesTheRecordsOfACrystalWithSites) {
    // Reals are written in their shortest form without a leading zero, 0.5 as ".5" and 1e-7 as
    // "1E-07", strings in quotes and each record ended by CRLF; with a positive count no card
    // lines are written.
    EXPECT_EQ(crystalFileText({cell, Int16(2), sites, lines}),
              "4.05,4.05,4.05,90,90,90,\"F\",225,\"abc\"\r\n"
              "2\r\n"
              "\"Al1\",\"Al\",1,0,0,0,.5\r\n"
              "\"O1\",\"O\",.25,.5,-.25,1E-07,1\r\n");
}

TEST_F(SaveFixture, WritesOnlyTheSitesInUse) {
    // The count, not the size of sites, decides how many sites are written: a count of 1 writes
    // only Al1.
    EXPECT_EQ(crystalFileText({cell, Int16(1), sites, lines}),
              "4.05,4.05,4.05,90,90,90,\"F\",225,\"abc\"\r\n1\r\n\"Al1\",\"Al\",1,0,0,0,.5\r\n");
}

TEST_F(SaveFixture, WritesCardLinesWhenThereAreNoSites) {
    const std::string tail = "\"abc\"\r\n";
    // For counts of 0 and -1 the sites are left out and the card lines follow their line count;
    // with no card lines a count of 0 is followed by nothing at all.
    EXPECT_EQ(crystalFileText({cell, Int16(0), sites, lines}),
              "4.05,4.05,4.05,90,90,90,\"F\",225," + tail + "0\r\n2\r\n1,1,1,100\r\n2,0,0,47.5\r\n");
    EXPECT_EQ(crystalFileText({cell, Int16(-1), sites, lines}),
              "4.05,4.05,4.05,90,90,90,\"F\",225," + tail + "-1\r\n2\r\n1,1,1,100\r\n2,0,0,47.5\r\n");
    EXPECT_EQ(crystalFileText({cell, Int16(0), sites, JcpdsLines{}}),
              "4.05,4.05,4.05,90,90,90,\"F\",225," + tail + "0\r\n");
}

TEST_F(SaveFixture, ACountBelowMinusOneIsSavedAsMinusOneAndLoadsBack) {
    // Written as it stands, -5 would read back as an older-layout count and
    // take the card lines after it for its four counts.
    struct Case {
        JcpdsLines card;
        const char* tail;  // after the cell record
    };
    const Case cases[] = {{lines, "-1\r\n2\r\n1,1,1,100\r\n2,0,0,47.5\r\n"}, {JcpdsLines{}, "-1\r\n"}};
    for (const Case& c : cases) {
        // A count below -1 is written as -1, which reads back with natom -1 and no card list,
        // since the reader does not read card lines after -1.
        const std::string text = crystalFileText({cell, Int16(-5), sites, c.card});
        EXPECT_EQ(text, std::string("4.05,4.05,4.05,90,90,90,\"F\",225,\"abc\"\r\n") + c.tail);
        const CrystalFileReadResult r = readCrystalFileText(text, "saved.dat");
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(static_cast<int>(r.data->natom), -1);
        EXPECT_TRUE(r.data->sites.empty());
        EXPECT_FALSE(r.data->jcpds.has_value());
    }
}

TEST_F(SaveFixture, RefusesACountBeyondTheTable) {
    const std::string path = docs.path("QuolixDATA/x.dat");
    // A count of 3 with only two sites throws LimitError.
    EXPECT_THROW(writeCrystalFile(path, {cell, Int16(3), sites, lines}), LimitError);
}

TEST_F(SaveFixture, SaveThenLoadGivesTheSameCrystal) {
    // An empty .keep file is written into QuolixDATA first, so that the folder exists for the
    // save.
    docs.write("QuolixDATA/.keep", "");
    const std::string path = docs.path("QuolixDATA/corundum.dat");
    writeCrystalFile(path, {cell, Int16(2), sites, lines});
    const CrystalFileReadResult r = readCrystalFile(path);
    ASSERT_TRUE(r.ok()) << r.error;
    const CrystalFileData& d = *r.data;
    // Each value must read back with the same raw 32-bit value, so the shortest text the writer
    // chooses must turn back into exactly that float.
    EXPECT_EQ(d.cell.a.raw(), cell.a.raw());
    EXPECT_EQ(d.cell.lattice, "F");
    EXPECT_EQ(static_cast<int>(d.cell.sg), 225);
    EXPECT_EQ(d.cell.axisSet, "abc");
    ASSERT_EQ(d.sites.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(d.sites[i].name, sites[i].name);
        EXPECT_EQ(d.sites[i].elem, sites[i].elem);
        EXPECT_EQ(d.sites[i].occ.raw(), sites[i].occ.raw());
        for (int c = 0; c < 3; ++c) EXPECT_EQ(d.sites[i].xyz[c].raw(), sites[i].xyz[c].raw());
        EXPECT_EQ(d.sites[i].b.raw(), sites[i].b.raw());
    }
    // A second save replaces the file.
    writeCrystalFile(path, {cell, Int16(0), sites, JcpdsLines{}});
    // The second file holds only the cell and a count of 0, with no line count since the card list
    // is empty, so nothing of the first save remains.
    EXPECT_EQ(docs.read("QuolixDATA/corundum.dat"), "4.05,4.05,4.05,90,90,90,\"F\",225,\"abc\"\r\n0\r\n");
}

}  // namespace
}  // namespace qx
