/*
 * Writes and reads comma-separated records. RecordItem renders one value: a string in quotes, a
 * real as numeric text without its leading blank, or an integer in decimal. RecordWriter collects
 * CR LF-ended lines in memory and hands the whole text to replaceFile on close. RecordReader walks
 * a file's text with a position and a line count. Each read skips blanks and line ends to the next
 * item, reads it, then consumes one delimiter, and every fault is a LimitError naming the file and
 * the line where the item began.
 */
#include "crystal/record_file.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "crystal/file_replace.h"
#include "crystal/number_text.h"

namespace qx {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEndChar(char c) { return c == '\r' || c == '\n'; }

// Numbers stand in a record as numeric text without the leading blank.
std::string withoutLeadingBlank(std::string s) {
    if (!s.empty() && s.front() == ' ') s.erase(0, 1);
    return s;
}

}  // namespace

// Strings go between quotes with nothing escaped inside. readString ends a quoted item at the next
// quote or line end.
std::string RecordItem::text() const {
    struct Visitor {
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(Real x) const { return withoutLeadingBlank(numericText(x)); }
        std::string operator()(double x) const { return withoutLeadingBlank(numericText(x)); }
        std::string operator()(long long x) const { return std::to_string(x); }
    };
    return std::visit(Visitor{}, v_);
}

std::string recordLine(std::initializer_list<RecordItem> items) {
    std::string line;
    bool first = true;
    for (const RecordItem& item : items) {
        // Items are joined by commas with no blanks, so the string ab, the Real 0.5 and the
        // integer 3 give "ab",.5,3.
        if (!first) line += ',';
        line += item.text();
        first = false;
    }
    return line;
}

// ---------------------------------------------------------------- writing

RecordWriter::RecordWriter(std::string path) : path_(std::move(path)) {}

void RecordWriter::write(std::initializer_list<RecordItem> items) {
    text_ += recordLine(items);
    text_ += "\r\n";
}

void RecordWriter::writeLine(std::string_view text) {
    text_ += text;
    text_ += "\r\n";
}

void RecordWriter::close() {
    // Only the first close writes the file; later calls do nothing.
    if (closed_) return;
    closed_ = true;
    replaceFile(path_, text_);
}

// ---------------------------------------------------------------- reading

RecordReader::RecordReader(std::string text, std::string name) : text_(std::move(text)), name_(std::move(name)) {
    // Editors that save UTF-8 may put a byte order mark before the first
    // record; it is no part of the first item.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (std::string_view(text_).substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text_.erase(0, kByteOrderMark.size());
}

RecordReader RecordReader::open(const std::string& path) {
    std::error_code ec;
    // The error_code form keeps is_regular_file from throwing. A missing path, a directory or a
    // failed check all give the same not-found message.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec))
        throw LimitError("File not found: " + (path.empty() ? std::string("(no name)") : path));
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LimitError("Cannot open the file " + path);
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) throw LimitError("Cannot read the file " + path);
    return RecordReader(s.str(), path);
}

RecordReader RecordReader::fromText(std::string text, std::string name) {
    return RecordReader(std::move(text), std::move(name));
}

// This always throws. The message ends with the line where the current item began, not the
// reader's current line.
void RecordReader::fail(const std::string& what) const {
    throw LimitError(what + " in " + name_ + ", line " + std::to_string(itemLine_));
}

void RecordReader::pastEnd() {
    // Name the last line of the file rather than the one past it.
    itemLine_ = (line_ > 1 && !text_.empty() && isLineEndChar(text_.back())) ? line_ - 1 : line_;
    fail("Input past end of file");
}

bool RecordReader::atLineEnd() const { return pos_ < text_.size() && isLineEndChar(text_[pos_]); }

void RecordReader::consumeLineEnd() {
    // CR LF, a lone LF or a lone CR all end a line.
    if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    // One line is counted whether one or two characters were consumed.
    ++line_;
}

void RecordReader::startItem() {
    while (pos_ < text_.size()) {
        const char c = text_[pos_];
        if (isLineEndChar(c))
            consumeLineEnd();
        else if (isBlank(c))
            ++pos_;
        else
            break;
    }
    // Reaching the end while skipping means no item is left. pastEnd throws, so the callers'
    // text_[pos_] is always in range.
    if (pos_ >= text_.size()) {
        pastEnd();
    }
    itemLine_ = line_;
}

void RecordReader::consumeDelimiter() {
    while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
    if (pos_ >= text_.size()) return;
    // Only one comma or one line end is consumed. Any other character is left for the next item,
    // and at the end of the text nothing is consumed.
    if (text_[pos_] == ',')
        ++pos_;
    else if (atLineEnd())
        consumeLineEnd();
}

std::string RecordReader::readString() {
    startItem();
    if (text_[pos_] == '"') {
        ++pos_;
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] != '"' && !isLineEndChar(text_[pos_])) ++pos_;
        // A quoted item with no closing quote ends at the line end. Commas inside the quotes stay
        // in the item, so "a,b" reads as a,b.
        std::string item = text_.substr(start, pos_ - start);
        if (pos_ < text_.size() && text_[pos_] == '"') ++pos_;
        // Anything between the closing quote and the delimiter is dropped.
        while (pos_ < text_.size() && text_[pos_] != ',' && !atLineEnd()) ++pos_;
        consumeDelimiter();
        return item;
    }
    const std::size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != ',' && !atLineEnd()) ++pos_;
    std::size_t end = pos_;
    while (end > start && isBlank(text_[end - 1])) --end;
    // An unquoted item keeps its inner blanks but drops trailing ones, and startItem has already
    // skipped the leading ones: "  ab c  ," reads as "ab c".
    std::string item = text_.substr(start, end - start);
    consumeDelimiter();
    return item;
}

std::string RecordReader::readNumberText() {
    startItem();
    if (text_[pos_] == '"') return readString();  // a quoted number reads as its text
    const std::size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != ',' && !isBlank(text_[pos_]) && !atLineEnd()) ++pos_;
    // A number item also stops at a blank, so "12 34," reads as 12. consumeDelimiter then skips
    // the blank but not the digits, so 34 becomes the next item.
    std::string item = text_.substr(start, pos_ - start);
    consumeDelimiter();
    return item;
}

template <typename T>
T RecordReader::store(double value) {
    // The numeric kinds' constructors throw a bare LimitError on overflow; fail rethrows it with
    // the file name and the item's line.
    try {
        return T(value);
    } catch (const LimitError&) {
        fail("Overflow");
    }
}

namespace {
template <typename F>
double guarded(F&& f, const RecordReader& r) {
    // This adds the file name and the item's line to a LimitError raised by f.
    try {
        return f();
    } catch (const LimitError& e) {
        throw LimitError(std::string(e.what()) + " in " + r.name() + ", line " + std::to_string(r.line()));
    }
}
}  // namespace

double RecordReader::readDouble() {
    const std::string item = readNumberText();
    return guarded([&] { return leadingNumber(item); }, *this);
}

Real RecordReader::readReal() {
    const std::string item = readNumberText();
    double v = 0;
    // A LimitError from leadingNumber is taken as HUGE_VAL, so it falls into the same range
    // message below.
    try {
        v = leadingNumber(item);
    } catch (const LimitError&) {
        v = HUGE_VAL;  // beyond a double: beyond the real as well
    }
    // The value is checked as a float before Real is built, so the message quotes the item and
    // gives the range instead of Real's bare Overflow. 1E+39 fits a double but becomes infinite as
    // a float.
    if (!std::isfinite(static_cast<float>(v))) fail("Overflow: " + realRangeFault(item) + ",");
    return Real(v);
}
// The loose forms take the leading number of the item: "12abc" reads as 12, and an item with no
// number reads as 0.
Int16 RecordReader::readInt16() { return store<Int16>(readDouble()); }
Int32 RecordReader::readInt32() { return store<Int32>(readDouble()); }

Real RecordReader::readRealStrict() {
    const std::string item = readNumberText();
    // The range is checked before strictNumber, so an item past the real's range gets the range
    // message rather than "Not a number".
    if (pastRealRange(item)) fail("Overflow: " + realRangeFault(item) + ",");
    const std::optional<double> v = strictNumber(item);
    if (!v) fail("Not a number: \"" + shownItem(item) + "\"");
    return Real(*v);
}

// The whole item must be one number. It is then rounded half to even and checked against
// -32768..32767, so 2.5 stores 2 and 40000 fails with Overflow.
Int16 RecordReader::readInt16Strict() {
    const std::string item = readNumberText();
    const std::optional<double> v = strictNumber(item);
    if (!v) fail("Not a number: \"" + shownItem(item) + "\"");
    return store<Int16>(*v);
}

// This takes the rest of the current line raw, blanks and commas included, without skipping to the
// next item. Right after an item ended by a comma, it returns the rest of that line.
std::string RecordReader::readLine() {
    if (pos_ >= text_.size()) {
        pastEnd();
    }
    itemLine_ = line_;
    const std::size_t start = pos_;
    while (pos_ < text_.size() && !atLineEnd()) ++pos_;
    std::string line = text_.substr(start, pos_ - start);
    // The last line may have no line end; then nothing is consumed and the line count stays the
    // same.
    if (pos_ < text_.size()) consumeLineEnd();
    return line;
}

bool RecordReader::atEnd() const {
    // Blank lines after the last record do not count as more input.
    for (std::size_t i = pos_; i < text_.size(); ++i)
        if (!isBlank(text_[i]) && !isLineEndChar(text_[i])) return false;
    return true;
}

// This is the line where the last item or line read began, the one used in messages, not the
// reader's current line.
int RecordReader::line() const { return itemLine_; }

}  // namespace qx
