/*
 * These tests pin down the text record format. recordLine and RecordWriter write comma-separated
 * items, with strings in quotes, reals without a leading zero, and CRLF line ends. RecordWriter
 * replaces the file only when close() succeeds. RecordReader reads items regardless of how they
 * are split over lines, or reads whole lines. It has non-strict readers, which take a text's
 * leading number, and strict ones, which reject text. Every reader error is a LimitError whose
 * message names the file and the line. Round-trip tests check that written values read back as the
 * same 32-bit reals.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "crystal/record_file.h"
#include "tests/support/temp_documents.h"

namespace qx {
namespace {

// ---------------------------------------------------------------- writing

TEST(RecordLine, ItemsAreCommaSeparatedStringsQuoted) {
    // Reals drop the leading zero: 0.5 is written ".5" and 0.25 ".25"; whole reals such as 1 carry
    // no decimal point.
    EXPECT_EQ(recordLine({"Fe1", "Fe", Real(1), Real(0.5), Real(0.25)}), "\"Fe1\",\"Fe\",1,.5,.25");
    // A small real switches to exponent form with a sign and two exponent digits: 1e-7 becomes
    // "1E-07".
    EXPECT_EQ(recordLine({Real(-0.25), Real(3), Real(1.5), Real(1e-7)}), "-.25,3,1.5,1E-07");
    EXPECT_EQ(recordLine({Int16(-3), Int32(70000), 12, 5LL}), "-3,70000,12,5");
    // A double item keeps 15 significant digits, so 1/3 is written as fifteen threes after the
    // point.
    EXPECT_EQ(recordLine({1.0 / 3.0}), ".333333333333333");
    // A quote inside a string is written as it is.
    EXPECT_EQ(recordLine({"a\"b"}), "\"a\"b\"");
    // An empty item list gives an empty line text, with no separator.
    EXPECT_EQ(recordLine({}), "");
}

TEST(RecordWriter, WritesCrLfLinesAndEmptiesAnOldFile) {
    test::TempDocuments docs;
    // The file starts with old contents so the test can show that the writer truncates rather than
    // appends.
    const std::string path = docs.write("out.txt", "old contents that must go\r\n");
    {
        RecordWriter w(path);
        w.write({"CUBIC", "P4/mmm", 3});
        w.writeLine("free text");
        w.close();
    }
    // Each write() and writeLine() call adds exactly one CRLF-terminated line.
    EXPECT_EQ(docs.read("out.txt"), "\"CUBIC\",\"P4/mmm\",3\r\nfree text\r\n");
}

TEST(RecordWriter, WritesNothingWithoutClose) {
    test::TempDocuments docs;
    const std::string path = docs.write("a.txt", "1,2\r\n");
    { RecordWriter(path).write({1}); }
    EXPECT_EQ(docs.read("a.txt"), "1,2\r\n");
}

TEST(RecordWriter, AFailedHandlerLeavesTheOldFile) {
    test::TempDocuments docs;
    const std::string path = docs.write("keep.txt", "1,2\r\n");
    try {
        RecordWriter w(path);
        w.write({9});
        // The exception unwinds past the writer before close() is called, so nothing is written.
        throw LimitError("handler failed");
    } catch (const LimitError&) {
    }
    EXPECT_EQ(docs.read("keep.txt"), "1,2\r\n");
}

TEST(RecordWriter, UnwritablePathNamesTheFile) {
    test::TempDocuments docs;
    // Opening a writer on a path under missing folders does not fail; the error surfaces at
    // close() and quotes the path.
    RecordWriter w(docs.path("no/such/folder/x.txt"));
    w.write({1});
    try {
        w.close();
        FAIL() << "no error";
    } catch (const LimitError& e) {
        EXPECT_NE(std::string(e.what()).find("no/such/folder/x.txt"), std::string::npos) << e.what();
    }
}

// ---------------------------------------------------------------- reading items

// The same three items, however they are laid out, read as string, string, integer.
struct LayoutCase {
    const char* name;
    // The text holds the same three items each time, laid out in a different way.
    const char* text;
    friend std::ostream& operator<<(std::ostream& os, const LayoutCase& c) { return os << c.name; }
};

class RecordLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(RecordLayout, ItemsReadAcrossLineEnds) {
    RecordReader r = RecordReader::fromText(GetParam().text);
    EXPECT_EQ(r.readString(), "CUBIC");
    EXPECT_EQ(r.readString(), "P4/mmm");
    EXPECT_EQ(static_cast<int>(r.readInt16()), 3);
    // Trailing line ends and blank lines count as the end, so atEnd() is true after the third
    // item.
    EXPECT_TRUE(r.atEnd());
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordLayout,
                         testing::Values(LayoutCase{"one line", "\"CUBIC\",\"P4/mmm\",3\r\n"},
                                         LayoutCase{"three lines", "\"CUBIC\"\r\n\"P4/mmm\"\r\n3\r\n"},
                                         LayoutCase{"lone LF", "\"CUBIC\"\n\"P4/mmm\",3\n"},
                                         LayoutCase{"no final line end", "\"CUBIC\",\"P4/mmm\",3"},
                                         LayoutCase{"unquoted with blanks", "  CUBIC  , P4/mmm\t,  3  \r\n"},
                                         LayoutCase{"blanks between numbers", "CUBIC,P4/mmm\r\n   3\r\n"},
                                         LayoutCase{"trailing blank lines", "\"CUBIC\",\"P4/mmm\",3\r\n\r\n  \r\n"},
                                         LayoutCase{"leading blank line", "\r\n\"CUBIC\",\"P4/mmm\",3\r\n"}),
                         [](const testing::TestParamInfo<LayoutCase>& info) {
                             // Test names may not contain blanks, so each blank in a case name is
                             // replaced by an underscore.
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });

TEST(RecordReader, QuotedStringKeepsCommasAndBlanks) {
    // Unquoted items are trimmed, so "x y " reads as "x y". Quoted items keep their commas and
    // blanks, and "" reads as an empty string.
    RecordReader r = RecordReader::fromText("\" a, b \",\"\",x y ,\"c\"\r\n");
    EXPECT_EQ(r.readString(), " a, b ");
    EXPECT_EQ(r.readString(), "");
    EXPECT_EQ(r.readString(), "x y");
    EXPECT_EQ(r.readString(), "c");
    EXPECT_TRUE(r.atEnd());
}

TEST(RecordReader, QuotedStringEdges) {
    // Text after a closing quote is dropped up to the delimiter; a quote that
    // never closes ends at its line end.
    RecordReader r = RecordReader::fromText("\"ab\"cd,\"open\r\nnext\r\n");
    EXPECT_EQ(r.readString(), "ab");
    EXPECT_EQ(r.readString(), "open");
    EXPECT_EQ(r.readString(), "next");
    EXPECT_TRUE(r.atEnd());
}

TEST(RecordReader, OneLineReadByManyCallsAndManyLinesByOneSequence) {
    RecordReader r = RecordReader::fromText("1,2.5,-3\r\n4\r\n5,6\r\n");
    EXPECT_EQ(static_cast<int>(r.readInt16()), 1);
    EXPECT_EQ(r.readReal().raw(), 2.5f);
    EXPECT_EQ(static_cast<std::int32_t>(r.readInt32()), -3);
    // line() is the line of the last item read: after -3 it is still 1, and it moves to 2 only
    // with the next read.
    EXPECT_EQ(r.line(), 1);
    EXPECT_DOUBLE_EQ(r.readDouble(), 4);
    EXPECT_EQ(r.line(), 2);
    EXPECT_EQ(static_cast<int>(r.readInt16()), 5);
    EXPECT_EQ(static_cast<int>(r.readInt16()), 6);
    EXPECT_EQ(r.line(), 3);
    EXPECT_TRUE(r.atEnd());
}

TEST(RecordReader, NumbersEndAtBlanksAndRoundToTheirKind) {
    // A blank ends a number, so "2.5 3.5" is two items even without a comma between them.
    RecordReader r = RecordReader::fromText("2.5 3.5 , 1E3\r\n0.1,\"7\"\r\n");
    EXPECT_EQ(static_cast<int>(r.readInt16()), 2);  // half to even
    EXPECT_EQ(static_cast<int>(r.readInt16()), 4);
    EXPECT_EQ(r.readReal().raw(), 1000.0f);
    // 0.1 comes back as the float nearest to it, the same value a Real stores.
    EXPECT_EQ(r.readReal().raw(), 0.1f);
    // A quoted "7" still reads as the number 7 for an integer reader.
    EXPECT_EQ(static_cast<int>(r.readInt16()), 7);
    EXPECT_TRUE(r.atEnd());
}

TEST(RecordReader, NonStrictNumberOfTextIsLeadingNumber) {
    RecordReader r = RecordReader::fromText("abc,12xy,,5\r\n");
    // A non-strict read of text with no leading number gives 0, and "12xy" gives its leading 12.
    EXPECT_EQ(r.readReal().raw(), 0.0f);
    EXPECT_EQ(r.readReal().raw(), 12.0f);
    EXPECT_EQ(r.readReal().raw(), 0.0f);  // an empty item
    EXPECT_EQ(r.readReal().raw(), 5.0f);
}

// Editors that save UTF-8 may start the file with a byte order mark; it is
// no part of the first item, whether that is a number, a string or a line.
TEST(RecordReader, SkipsAByteOrderMarkAtTheStart) {
    const std::string mark = "\xEF\xBB\xBF";
    // The strict reader would reject the mark bytes as text, so passing proves the mark is skipped
    // before the first item.
    EXPECT_EQ(RecordReader::fromText(mark + "35,0\r\n").readRealStrict(), Real(35));
    EXPECT_EQ(RecordReader::fromText(mark + "\"CUBIC\",3").readString(), "CUBIC");
    EXPECT_EQ(RecordReader::fromText(mark + "0,14\r\n").readLine(), "0,14");
    EXPECT_TRUE(RecordReader::fromText(mark).atEnd());
    // Only at the start: elsewhere the bytes stay part of the text.
    RecordReader r = RecordReader::fromText("a\r\n" + mark + "b\r\n");
    r.readLine();
    EXPECT_EQ(r.readLine(), mark + "b");
}

TEST(RecordReader, WholeLines) {
    // A lone LF also ends a line. The empty fourth line is a real line, so "last" is still left
    // and atEnd() is false.
    RecordReader r = RecordReader::fromText("first, line\r\nsecond\nthird\r\n\r\nlast");
    EXPECT_EQ(r.readLine(), "first, line");
    EXPECT_EQ(r.readLine(), "second");
    EXPECT_EQ(r.readLine(), "third");
    EXPECT_EQ(r.readLine(), "");
    EXPECT_FALSE(r.atEnd());
    EXPECT_EQ(r.readLine(), "last");
    EXPECT_TRUE(r.atEnd());
}

TEST(RecordReader, ItemsThenRestOfLine) {
    RecordReader r = RecordReader::fromText("3,4\r\nTitle, with comma\r\n");
    EXPECT_EQ(static_cast<int>(r.readInt16()), 3);
    EXPECT_EQ(static_cast<int>(r.readInt16()), 4);
    EXPECT_EQ(r.readLine(), "Title, with comma");
    EXPECT_TRUE(r.atEnd());
}

TEST(RecordReader, EndTest) {
    EXPECT_TRUE(RecordReader::fromText("").atEnd());
    // A text of only line ends and blanks is already at its end.
    EXPECT_TRUE(RecordReader::fromText("\r\n \r\n").atEnd());
    RecordReader r = RecordReader::fromText("1\r\n");
    EXPECT_FALSE(r.atEnd());
    r.readInt16();
    EXPECT_TRUE(r.atEnd());  // the last item consumed its line end
}

// ---------------------------------------------------------------- limits

struct LimitCase {
    const char* name;
    const char* text;
    int itemsBefore;  // read as Int16 before the failing read
    int kind;         // 0 string, 1 real, 2 int16, 3 line, 4 strict real, 5 strict int16, 6 int32
    const char* lineText;
    friend std::ostream& operator<<(std::ostream& os, const LimitCase& c) { return os << c.name; }
};

class RecordLimit : public testing::TestWithParam<LimitCase> {};

TEST_P(RecordLimit, RaisesNamingFileAndLine) {
    const LimitCase& c = GetParam();
    // The name given to fromText is the file name that error messages quote.
    RecordReader r = RecordReader::fromText(c.text, "camera.txt");
    for (int i = 0; i < c.itemsBefore; ++i) r.readInt16();
    try {
        switch (c.kind) {
            case 0: r.readString(); break;
            case 1: r.readReal(); break;
            case 2: r.readInt16(); break;
            case 3: r.readLine(); break;
            case 4: r.readRealStrict(); break;
            case 5: r.readInt16Strict(); break;
            default: r.readInt32(); break;
        }
        FAIL() << "no error";
    } catch (const LimitError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("camera.txt"), std::string::npos) << what;
        EXPECT_NE(what.find(c.lineText), std::string::npos) << what;
    }
}

// A strict reader rejects an empty item and trailing text such as "1.5x", where a non-strict one
// would give 0 or 1.5. The overflow cases fail in the non-strict readers too.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordLimit,
    testing::Values(LimitCase{"string past end", "1,2\r\n", 2, 0, "line 1"},
                    LimitCase{"real past end", "1\r\n2\r\n", 2, 1, "line 2"},
                    LimitCase{"int past end of empty file", "", 0, 2, "line 1"},
                    LimitCase{"line past end", "1\r\n", 1, 3, "line 1"},
                    LimitCase{"past trailing blank lines", "1\r\n\r\n", 1, 2, "past end"},
                    LimitCase{"strict real not a number", "1\r\n2,abc\r\n", 2, 4, "line 2"},
                    LimitCase{"strict real trailing text", "1.5x\r\n", 0, 4, "line 1"},
                    LimitCase{"strict real empty item", ",1\r\n", 0, 4, "line 1"},
                    LimitCase{"strict int not a number", "1\r\n\r\nFe\r\n", 1, 5, "line 3"},
                    LimitCase{"int16 overflow", "40000\r\n", 0, 2, "line 1"},
                    LimitCase{"strict int16 overflow", "1\r\n-32769\r\n", 1, 5, "line 2"},
                    LimitCase{"real overflow", "1E39\r\n", 0, 1, "line 1"},
                    LimitCase{"int32 overflow", "3E9\r\n", 0, 6, "line 1"}),
    [](const testing::TestParamInfo<LimitCase>& info) {
        std::string n = info.param.name;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

TEST(RecordReader, StrictReadersAcceptNumbers) {
    // Strict readers still allow blanks around a number and exponent forms such as 1E2.
    RecordReader r = RecordReader::fromText(" 2.5 , -3\r\n1E2\r\n");
    EXPECT_EQ(r.readRealStrict().raw(), 2.5f);
    EXPECT_EQ(static_cast<int>(r.readInt16Strict()), -3);
    EXPECT_EQ(r.readRealStrict().raw(), 100.0f);
    EXPECT_TRUE(r.atEnd());
}

TEST(RecordReader, MissingFileIsALimitNamingIt) {
    test::TempDocuments docs;
    try {
        RecordReader::open(docs.path("missing.dat"));
        FAIL() << "no error";
    } catch (const LimitError& e) {
        EXPECT_NE(std::string(e.what()).find("missing.dat"), std::string::npos) << e.what();
    }
    // An empty path fails, and so does a path that names a folder rather than a file.
    EXPECT_THROW(RecordReader::open(""), LimitError);
    EXPECT_THROW(RecordReader::open(docs.root()), LimitError);  // a folder
}

// ---------------------------------------------------------------- round trips

TEST(RecordRoundTrip, WrittenValuesReadBackTheSame) {
    test::TempDocuments docs;
    const std::string path = docs.path("round.txt");
    const Real third = 1.0 / 3.0;
    {
        RecordWriter w(path);
        w.write({Real(0.5), Real(1e-7), 3});
        // The second string holds blanks and a comma; quoting lets it read back unchanged.
        w.write({"Fe1", " spaced, comma ", third, Real(-123456.7), Real(3.4e38)});
        // Int16(-32768) and Int32(2147483647) are the extremes of their ranges, so both must
        // survive writing and reading.
        w.write({1.0 / 3.0, Int16(-32768), Int32(2147483647)});
        w.close();
    }
    RecordReader r = RecordReader::open(path);
    EXPECT_EQ(r.readReal().raw(), 0.5f);
    EXPECT_EQ(r.readReal().raw(), 1e-7f);
    EXPECT_EQ(static_cast<int>(r.readInt16()), 3);
    EXPECT_EQ(r.readString(), "Fe1");
    EXPECT_EQ(r.readString(), " spaced, comma ");
    // Seven digits do not always hold every bit of a 32-bit real: a third
    // comes back as the real nearest .3333333.
    EXPECT_EQ(r.readReal().raw(), 0.3333333f);
    EXPECT_NE(0.3333333f, third.raw());
    EXPECT_EQ(r.readReal().raw(), -123456.7f);
    // 3.4e38 is near the top of the float range and must read back without tripping the overflow
    // check.
    EXPECT_EQ(r.readReal().raw(), 3.4e38f);
    // The double was written with 15 digits, so it reads back within 1e-15 of 1/3.
    EXPECT_NEAR(r.readDouble(), 1.0 / 3.0, 1e-15);
    EXPECT_EQ(static_cast<int>(r.readInt16()), -32768);
    EXPECT_EQ(static_cast<std::int32_t>(r.readInt32()), 2147483647);
    EXPECT_TRUE(r.atEnd());
    // A read after atEnd() throws rather than returning 0.
    EXPECT_THROW(r.readReal(), LimitError);
}

class RealRoundTrip : public testing::TestWithParam<float> {};

TEST_P(RealRoundTrip, ReadsBackTheSameReal) {
    const Real x = GetParam();
    // Each listed real is written by recordLine, read back, and must come back bit for bit.
    RecordReader r = RecordReader::fromText(recordLine({x}) + "\r\n");
    EXPECT_EQ(r.readReal().raw(), x.raw()) << recordLine({x});
}

INSTANTIATE_TEST_SUITE_P(Cases, RealRoundTrip,
                         testing::Values(0.1f, 0.5f, 2.0f / 3.0f, 1e-5f, 9.999999e-5f, 12345.67f, 1e7f,
                                         -0.0001f, 5.43102f, 90.0f, 1.5e-38f));

TEST(RecordReader, ANumberItemOfAMegabyteIsQuotedShort) {
    // The second item is a million 'z's with no number in it.
    RecordReader r = RecordReader::fromText("1," + std::string(1'000'000, 'z') + "\r\n", "asf.csv");
    EXPECT_EQ(static_cast<double>(r.readRealStrict()), 1.0);
    try {
        r.readRealStrict();
        ADD_FAILURE();
    } catch (const LimitError& e) {
        // The message quotes only the first 40 characters of the item, then "...", and names the
        // file and line.
        EXPECT_EQ(std::string(e.what()), "Not a number: \"" + std::string(40, 'z') + "...\" in asf.csv, line 1");
    }
}

// A real past the 32-bit range names its text and the range, strictly read
// or not, a number beyond a double included; not just "Overflow".
TEST(RecordReader, ARealPastTheRangeIsQuotedWithTheRange) {
    // This suffix is the file and line part that every expected message ends with.
    const std::string range = ", in camera.txt, line 2";
    struct Case {
        const char* item;
        bool strict;
    };
    // Both readers are checked. 1E39 and -4e38 are past the float range, and 1E400 is past even a
    // double's; all must give the same range message quoting the item.
    for (const Case& c : {Case{"1E39", false}, Case{"1E39", true}, Case{"-4e38", true}, Case{"1E400", true},
                          Case{"1E400", false}}) {
        RecordReader r = RecordReader::fromText(std::string("1\r\n") + c.item + "\r\n", "camera.txt");
        r.readInt16();
        try {
            c.strict ? r.readRealStrict() : r.readReal();
            ADD_FAILURE() << c.item;
        } catch (const LimitError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Overflow: \"") + c.item +
                                                 "\" is outside the range of a 32-bit real, from -3.4E+38 to "
                                                 "3.4E+38, in camera.txt, line 2")
                << c.strict;
        }
    }
}

}  // namespace
}  // namespace qx
