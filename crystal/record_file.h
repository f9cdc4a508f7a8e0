#pragma once
// The record text files: comma-separated items, strings in double quotes,
// one record per CR LF line, read back item by item across line ends or
// line by line.  A file is opened, used and closed within one handler.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "crystal/numbers.h"

namespace qx {

// One item of a record: a quoted string or a number written as numeric text
// without its leading blank.
class RecordItem {
public:
    RecordItem(std::string_view s) : v_(std::string(s)) {}
    RecordItem(const char* s) : v_(std::string(s)) {}
    RecordItem(const std::string& s) : v_(s) {}
    RecordItem(Real x) : v_(x) {}
    RecordItem(double x) : v_(x) {}
    RecordItem(Int16 x) : v_(static_cast<long long>(static_cast<int>(x))) {}
    RecordItem(Int32 x) : v_(static_cast<long long>(static_cast<std::int32_t>(x))) {}
    RecordItem(int x) : v_(static_cast<long long>(x)) {}
    RecordItem(long long x) : v_(x) {}
    std::string text() const;  // as it stands in the file

private:
    std::variant<std::string, Real, double, long long> v_;
};

// The text of one record line without its line end.
std::string recordLine(std::initializer_list<RecordItem> items);

// Writes a record file.  The text reaches the disk at close() in one step
// that replaces an existing file whole; a file that cannot be written raises
// LimitError naming it, and the old file stays as it was.  A writer dropped
// without close() writes nothing.
class RecordWriter {
public:
    explicit RecordWriter(std::string path);
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    void write(std::initializer_list<RecordItem> items);  // one line
    void writeLine(std::string_view text);                 // a line as it is
    void close();

private:
    std::string path_;
    std::string text_;
    bool closed_ = false;
};

// Reads a record file held in memory; a UTF-8 byte order mark at its start
// is skipped.  Reading past the end raises
// LimitError naming the file and line; the *Strict readers also refuse an
// item that is not exactly a number.
class RecordReader {
public:
    static RecordReader open(const std::string& path);  // LimitError when unreadable
    static RecordReader fromText(std::string text, std::string name = "text");

    std::string readString();
    Real readReal();
    double readDouble();
    Int16 readInt16();
    Int32 readInt32();
    Real readRealStrict();
    std::string readNumberText();  // the next number item as it stands (a quoted one without its quotes)
    Int16 readInt16Strict();
    std::string readLine();
    bool atEnd() const;

    int line() const;                   // 1-based line of the last item read
    const std::string& name() const { return name_; }

private:
    RecordReader(std::string text, std::string name);
    void startItem();                 // skips blanks and line ends; LimitError at the end
    void consumeDelimiter();          // the one comma or line end after an item
    bool atLineEnd() const;
    void consumeLineEnd();
    [[noreturn]] void fail(const std::string& what) const;  // names the file and item line
    [[noreturn]] void pastEnd();
    template <typename T> T store(double value);
    std::string text_;
    std::string name_;
    std::size_t pos_ = 0;
    int line_ = 1;
    int itemLine_ = 1;
};

}  // namespace qx
