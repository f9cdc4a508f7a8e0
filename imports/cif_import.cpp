#include "imports/cif_import.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string_view>

#include "imports/line_split.h"
#include "crystal/number_text.h"
#include "crystal/numbers.h"

namespace qx {

namespace {

struct CellKey {
    std::string_view key;
    int box;
};
constexpr std::array<CellKey, 6> kCellKeys{{{"_cell_length_a", 1},
                                            {"_cell_length_b", 2},
                                            {"_cell_length_c", 3},
                                            {"_cell_angle_alpha", 4},
                                            {"_cell_angle_beta", 5},
                                            {"_cell_angle_gamma", 6}}};

// The older and the current names of the space-group number, the symbol and
// the symmetry operators.
constexpr std::array<std::string_view, 2> kGroupKeys{"_symmetry_Int_Tables_number", "_space_group_IT_number"};
constexpr std::array<std::string_view, 2> kSymbolKeys{"_symmetry_space_group_name_H-M", "_space_group_name_H-M_alt"};
constexpr std::array<std::string_view, 2> kOperatorKeys{"_symmetry_equiv_pos_as_xyz",
                                                        "_space_group_symop_operation_xyz"};

enum Column { kLabel, kType, kX, kY, kZ, kOcc, kB, kU, kColumns };
constexpr std::array<std::string_view, kColumns> kSiteKeys{
    "_atom_site_label",          "_atom_site_type_symbol", "_atom_site_fract_x",
    "_atom_site_fract_y",        "_atom_site_fract_z",     "_atom_site_occupancy",
    "_atom_site_B_iso_or_equiv", "_atom_site_U_iso_or_equiv"};

constexpr int kMaxSites = kMaxAtomSites;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool startsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

template <std::size_t N>
bool isOneOf(const std::string& t, const std::array<std::string_view, N>& keys) {
    for (std::string_view k : keys)
        if (t == k) return true;
    return false;
}

// CIF's "unknown" and "not applicable" values.
bool isPlaceholder(const std::string& token) { return token == "." || token == "?"; }

// The element of a type symbol: the text before its charge, whether the
// charge is written digits first or sign first ("Fe2+", "O2-", "K+1", "Se-2"
// and "Na+" give Fe, O, K, Se and Na).
std::string elementOf(const std::string& type) {
    const std::string t = cutBeforeDigit(type);
    const auto sign = t.find_first_of("+-");
    return sign == std::string::npos ? t : t.substr(0, sign);
}

// The values of a line as CIF separates them: blanks or tabs, a value in
// quotes running to its closing quote before a blank, "#" starting a comment.
std::vector<std::string> cifValues(std::string_view line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    const auto blank = [&](std::size_t k) { return k >= line.size() || line[k] == ' ' || line[k] == '\t'; };
    while (i < line.size()) {
        if (blank(i)) {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        if (line[i] == '\'' || line[i] == '"') {
            const char q = line[i];
            std::size_t end = i + 1;
            while (end < line.size() && !(line[end] == q && blank(end + 1))) ++end;
            out.emplace_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        std::size_t end = i;
        while (!blank(end)) ++end;
        out.emplace_back(line.substr(i, end - i));
        i = end;
    }
    return out;
}

// The value after a key on its own line: a quoted value, or the rest of the
// line (symbols are often written unquoted with blanks: P 21/c).
std::string valueAfterKey(const std::string& line, std::string_view key) {
    const auto at = line.find(key);
    const std::string rest = at == std::string::npos ? std::string() : line.substr(at + key.size());
    const auto first = rest.find_first_not_of(" \t");
    if (first == std::string::npos || rest[first] == '#') return "";  // nothing, or only a comment
    if (rest[first] == '\'' || rest[first] == '"') {
        const auto v = cifValues(rest);
        return v.empty() ? "" : v.front();
    }
    std::string value = rest.substr(first);
    if (const auto comment = value.find(" #"); comment != std::string::npos) value.resize(comment);
    return value.substr(0, value.find_last_not_of(" \t") + 1);
}

// A loop is read as its keys (one per key line, from the "loop_" line on)
// and then its rows; a row's items stand in the columns of their keys.
enum class LoopState { None, Keys, Rows };
enum class LoopKind { Other, Sites, Operators };

class CifReader : public StructureLineReader {
public:
    using StructureLineReader::StructureLineReader;

private:
    void readLine(const std::string& raw) override {
        // A text field runs from a line that begins with ";" to the next such
        // line; its lines are prose or whole embedded files, whatever they
        // look like, and no data of this file.
        if (inText_) {
            if (!raw.empty() && raw[0] == ';') inText_ = false;
            return;
        }
        if (!raw.empty() && raw[0] == ';') return openTextField();

        // Tabs separate values as blanks do; a byte order mark before the
        // first line is no part of it.
        std::string line = raw;
        if (lineNumber() == 1 && line.rfind(kByteOrderMark, 0) == 0) line.erase(0, kByteOrderMark.size());
        if (lineNumber() == 1 && line.rfind("#\\#CIF_2.0", 0) == 0) cif2_ = true;
        // CIF 2.0 strings in triple quotes may run over lines, as text fields do.
        if (cif2_ && skipTripleQuoted(line)) return;
        std::replace(line.begin(), line.end(), '\t', ' ');
        if (!LineSplit(line, table_)) return fail("more than 100 items on one line");
        const int n = table_.count;
        const std::string t1 = table_[1];  // stale when the line is empty
        if (!pendingKey_.empty() && readPendingValue(line, n, t1)) return;
        if (n > 0 && startsWith(t1, "data_")) ++block_;

        // A key standing alone has its value on the next line; it never
        // takes the value an earlier line left at position 2.  (An empty line
        // repeats the key of the line before it together with that line's own
        // value, which changes nothing.)
        // (Within a loop's keys it is a column of the loop.)
        const bool cellKey =
            std::any_of(kCellKeys.begin(), kCellKeys.end(), [&](const CellKey& k) { return t1 == k.key; });
        const bool valueKey =
            state_ != LoopState::Keys && (cellKey || isOneOf(t1, kGroupKeys) || isOneOf(t1, kSymbolKeys));
        if (n == 1 && valueKey) {
            pendingKey_ = t1;
            pendingLine_ = lineNumber();
            return;
        }
        if (state_ != LoopState::Keys && (n > 0 || !isOneOf(t1, kSymbolKeys))) applyValue(t1, table_[2], line);
        if (out_.fault) return;

        // Empty lines and comments separate values as blanks do, inside a
        // loop too: rows after them are rows of the same loop, not lines to
        // pass over.  A loop ends at "loop_", and after its rows at a data
        // name or a new data block.
        if (n == 0 || startsWith(t1, "#")) return;
        const bool newItem = startsWith(t1, "_") || startsWith(t1, "data_");
        if (t1 == "loop_" || (state_ == LoopState::Rows && newItem)) state_ = LoopState::None;
        if (t1 == "loop_") {
            state_ = LoopState::Keys;
            keys_.clear();
            // Keys may follow on the same line.
            if (n >= 2 && !startsWith(table_[2], "#")) addKeys(2, n);
            return;
        }
        // An atom-site list that lacks its "loop_" line starts at its label.
        if (state_ == LoopState::None && t1 == kSiteKeys[kLabel]) {
            state_ = LoopState::Keys;
            keys_.clear();
        }
        if (state_ == LoopState::Keys) {
            if (startsWith(t1, "_")) return addKeys(1, n);
            if (startsWith(t1, "data_")) {
                state_ = LoopState::None;
                return;
            }
            startRows();
        }
        if (state_ == LoopState::Rows) {
            if (kind_ == LoopKind::Sites) readSite(n);
            if (kind_ == LoopKind::Operators) readOperatorRow(line);
            return;
        }
        // An operator given as a single item (a group of one operator).
        if (isOneOf(t1, kOperatorKeys)) {
            const std::string v = valueAfterKey(line, t1);
            if (!v.empty()) blockSymmetry().operators.push_back({v, lineNumber()});
        }
    }

    // The keys at positions from..n of a line in a loop's header: every key
    // is a column, whatever its category.  A value beside them is no loop:
    // one site written as key-value items would otherwise be lost without a
    // word.
    void addKeys(int from, int n) {
        for (int p = from; p <= n; ++p) {
            const std::string& t = table_[p];
            if (startsWith(t, "#")) break;
            if (!startsWith(t, "_"))
                return fail("the key " + shownItem(table_[p - 1]) + " stands with its value where a loop's keys are expected; "
                            "the atom sites must be given as a loop");
            keys_.push_back(t);
        }
    }

    // The items whose values this reader takes, as key and value.
    void applyValue(const std::string& key, const std::string& value, const std::string& line) {
        for (const CellKey& k : kCellKeys)
            if (key == k.key) writeBox(k.box, cutAtParenthesis(value), k.key);
        for (std::string_view k : kGroupKeys)
            if (key == k) writeGroup(value, k);
        if (isOneOf(key, kSymbolKeys) && state_ != LoopState::Keys) {
            const std::string symbol = line.empty() ? value : valueAfterKey(line, key);
            if (!symbol.empty() && !isPlaceholder(symbol)) {
                blockSymmetry().symbol = symbol;
                blockSymmetry().symbolLine = lineNumber();
            }
        }
    }

    // The line after a key that stood alone: its value, on a line of its
    // own; true when the line is used up.  A symbol key without a value
    // only gives no symbol, as a symbol is not needed where the number or
    // the operators name the group.
    bool readPendingValue(const std::string& line, int n, const std::string& t1) {
        if (n == 0 || startsWith(t1, "#")) return true;
        const std::string key = pendingKey_;
        const bool symbol = isOneOf(key, kSymbolKeys);
        const std::vector<std::string> values = cifValues(line);
        const bool quoted = line.find_first_of("'\"") == line.find_first_not_of(' ');
        if (values.empty() || (!quoted && (startsWith(t1, "_") || t1 == "loop_" || startsWith(t1, "data_")))) {
            pendingKey_.clear();
            if (symbol) return false;
            failAt(pendingLine_, "the value of " + key + " is not given");
            return true;
        }
        if (values.size() > 1 && !symbol) {
            fail("the line after " + key + " holds more than its value");
            return true;
        }
        pendingKey_.clear();
        // A symbol written unquoted with blanks is the whole line.
        applyValue(key, quoted || values.size() == 1 ? values.front() : valueAfterKey(line, ""), "");
        return true;
    }

    // True when the line belongs to a string in triple quotes that runs
    // over lines: its later lines, and the line that opens it (whose key is
    // none this reader takes, a value of several lines being no number).
    bool skipTripleQuoted(const std::string& line) {
        for (std::size_t at = 0;;) {
            const std::size_t single = line.find("\'\'\'", at), dbl = line.find("\"\"\"", at);
            if (tripleQuote_.empty()) {
                const std::size_t open = std::min(single, dbl);
                if (open == std::string::npos) return false;
                tripleQuote_ = line.substr(open, 3);
                tripleLine_ = lineNumber();
                at = open + 3;
            } else {
                const std::size_t close = line.find(tripleQuote_, at);
                if (close == std::string::npos) return true;
                tripleQuote_.clear();
                at = close + 3;
                if (tripleLine_ != lineNumber()) return true;  // the closing line
            }
        }
    }

    void openTextField() {
        if (!pendingKey_.empty()) {
            if (!isOneOf(pendingKey_, kSymbolKeys))
                return failAt(pendingLine_, "the value of " + pendingKey_ + " is a text field, not a number");
            pendingKey_.clear();  // a symbol written as text: not read
        }
        inText_ = true;
        textLine_ = lineNumber();
        if (state_ == LoopState::Keys) startRows();  // the loop's first value
        if (state_ == LoopState::Rows && kind_ == LoopKind::Sites)
            fail("a text field stands among the atom-site values; each site must stand on one line, one value per "
                 "key");
    }

    void endOfFile() override {
        if (!pendingKey_.empty() && !isOneOf(pendingKey_, kSymbolKeys))
            return failAt(pendingLine_, "the value of " + pendingKey_ + " is not given");
        if (!tripleQuote_.empty())
            return failAt(tripleLine_, "the string in triple quotes that begins on this line is not closed");
        if (inText_)
            failAt(textLine_, "the text field that begins on this line is not closed (no later line begins with \";\")");
        takeTheSiteBlock();
    }

    FileSymmetry& blockSymmetry() { return blockSymmetry_[block_]; }

    // A file of several data blocks (a publication block, the phases and
    // the pattern of a refinement) describes the crystal in the block of its
    // atom sites: a cell value or symmetry item of another block counts only
    // where that block gives none, so the cell or group of another phase
    // never reaches these sites.
    void takeTheSiteBlock() {
        if (siteBlock_ >= 0) {
            std::array<bool, 8> given{};
            for (std::size_t i = 0; i < out_.boxWrites.size(); ++i)
                if (writeBlock_[i] == siteBlock_) given[static_cast<std::size_t>(out_.boxWrites[i].box)] = true;
            std::vector<BoxWrite> kept;
            for (std::size_t i = 0; i < out_.boxWrites.size(); ++i)
                if (writeBlock_[i] == siteBlock_ || !given[static_cast<std::size_t>(out_.boxWrites[i].box)])
                    kept.push_back(out_.boxWrites[i]);
            out_.boxWrites = std::move(kept);
        }
        FileSymmetry merged;
        const auto take = [&merged](const FileSymmetry& f, bool replaceOperators) {
            if (f.number) {
                merged.number = f.number;
                merged.numberLine = f.numberLine;
            }
            if (!f.symbol.empty()) {
                merged.symbol = f.symbol;
                merged.symbolLine = f.symbolLine;
            }
            if (replaceOperators && !f.operators.empty()) merged.operators.clear();
            merged.operators.insert(merged.operators.end(), f.operators.begin(), f.operators.end());
        };
        for (const auto& [block, f] : blockSymmetry_)
            if (block != siteBlock_) take(f, false);
        if (const auto site = blockSymmetry_.find(siteBlock_); site != blockSymmetry_.end()) take(site->second, true);
        out_.symmetry = std::move(merged);
    }

    void startRows() {
        state_ = LoopState::Rows;
        kind_ = LoopKind::Other;
        column_.fill(0);
        operatorColumn_ = 0;
        for (std::size_t k = 0; k < keys_.size(); ++k) {
            const int col = static_cast<int>(k) + 1;
            for (int c = 0; c < kColumns; ++c)
                if (keys_[k] == kSiteKeys[c]) {
                    column_[c] = col;
                    kind_ = LoopKind::Sites;
                }
            if (isOneOf(keys_[k], kOperatorKeys) && kind_ != LoopKind::Sites) {
                operatorColumn_ = col;
                kind_ = LoopKind::Operators;
            }
        }
        if (kind_ == LoopKind::Sites && ++atomLoops_ == 1) siteBlock_ = block_;
    }

    void writeBox(int box, const std::string& text, std::string_view key) {
        if (!importNumber(text)) return fail("the value \"" + shownItem(text) + "\" of " + std::string(key) + " is not a number");
        out_.boxWrites.push_back({box, text, lineNumber()});
        writeBlock_.push_back(block_);
    }

    void writeGroup(const std::string& text, std::string_view key) {
        // An unknown number leaves the group to the symbol or the operators.
        if (isPlaceholder(text)) return;
        writeBox(7, text, key);
        if (out_.fault) return;
        if (const auto f = groupNumberFault(text)) return fail(*f);
        blockSymmetry().number = static_cast<int>(halfEven(*strictNumber(text)));
        blockSymmetry().numberLine = lineNumber();
    }

    void readOperatorRow(const std::string& line) {
        std::vector<std::string> values = cifValues(line);
        // An operator alone in its loop, written unquoted with blanks.
        if (keys_.size() == 1 && values.size() > 1) {
            std::string joined;
            for (const std::string& v : values) joined += v;
            values = {joined};
        }
        if (values.size() != keys_.size())
            return fail("the symmetry-operator row has " + std::to_string(values.size()) + " values, but its loop has " +
                        std::to_string(keys_.size()) + " keys");
        blockSymmetry().operators.push_back({values[static_cast<std::size_t>(operatorColumn_) - 1], lineNumber()});
    }

    void readSite(int n) {
        // One crystal takes one structure.
        if (atomLoops_ > 1) return fail("the file holds more than one atom-site loop (more than one structure)");
        if (static_cast<int>(out_.sites.size()) >= kMaxSites)
            return fail("more than " + std::to_string(kMaxSites) + " atom sites");
        // A comment after the values is no part of the row.
        for (int p = 1; p <= n; ++p)
            if (startsWith(table_[p], "#")) n = p - 1;
        for (int p = 1; p <= n; ++p) table_.at[p] = cutAtParenthesis(table_.at[p]);

        // A column past the end of the row would read a token left by an
        // earlier line: a row split over lines, or a short row.
        for (int c = 0; c < kColumns; ++c) {
            if (column_[c] > n)
                return fail("the site row has " + std::to_string(n) + (n == 1 ? " value" : " values") + ", but " +
                            std::string(kSiteKeys[c]) + " is column " + std::to_string(column_[c]));
        }
        // Values and keys out of step would put every item under another key.
        const int keys = static_cast<int>(keys_.size());
        if (n != keys)
            return fail("the site row has " + std::to_string(n) + (n == 1 ? " value" : " values") +
                        ", but the atom-site loop has " + std::to_string(keys) +
                        " keys (each site must stand on one line, one value per key)");

        ImportedSite site;
        site.line = lineNumber();
        // Without a label column the type symbol names the site: an empty
        // name would end the sites where the atom grid is next confirmed.
        site.name = table_[column_[kLabel] >= 1 ? column_[kLabel] : column_[kType]];
        // Without a type column the label names the element (checked against
        // the scattering table when the import is checked).
        site.elem = column_[kType] >= 1 ? elementOf(table_[column_[kType]]) : std::string();
        site.elementFromLabel = column_[kType] < 1;
        site.occ = 1.0;
        if (column_[kOcc] >= 1 && !isPlaceholder(table_[column_[kOcc]])) {
            const auto v = number(kOcc);
            if (!v) return;
            site.occ = *v;
        }
        for (int c = 0; c < 3; ++c) {
            const auto v = number(kX + c);
            if (!v) return;
            site.xyz[c] = *v;
        }
        // B as given, else from the isotropic U, else 0.
        site.b = 0;
        if (column_[kB] >= 1 && !isPlaceholder(table_[column_[kB]])) {
            const auto v = number(kB);
            if (!v) return;
            site.b = *v;
        } else if (column_[kU] >= 1 && !isPlaceholder(table_[column_[kU]])) {
            const auto v = number(kU);
            if (!v) return;
            site.b = bFromU(*v);
        }
        out_.sites.push_back(site);
    }

    std::optional<Real> number(int c) {
        const int col = column_[c];
        if (col < 1) {
            fail("the atom-site loop has no " + std::string(kSiteKeys[c]));
            return std::nullopt;
        }
        const std::string& t = table_[col];
        auto v = importNumber(t);
        if (!v) fail("the value \"" + shownItem(t) + "\" of " + std::string(kSiteKeys[c]) + " is not a number");
        return v;
    }

    TokenTable table_;
    std::string pendingKey_;  // a key whose value is on the next line
    int pendingLine_ = 0;
    int block_ = 0;          // data blocks begun so far
    int siteBlock_ = -1;     // the block of the atom-site loop
    std::vector<int> writeBlock_;  // the block of each box write
    std::map<int, FileSymmetry> blockSymmetry_;
    bool inText_ = false;
    bool cif2_ = false;
    std::string tripleQuote_;  // the open triple quote of a CIF 2.0 string
    int tripleLine_ = 0;
    int textLine_ = 0;
    LoopState state_ = LoopState::None;
    LoopKind kind_ = LoopKind::Other;
    std::vector<std::string> keys_;
    std::array<int, kColumns> column_{};
    int operatorColumn_ = 0;
    int atomLoops_ = 0;
};

}  // namespace

StructureImport importCifLines(const std::vector<std::string>& lines, const std::string& name) {
    return CifReader(name).run(lines);
}

StructureImport importCif(const std::string& path) { return importFromFile(path, importCifLines); }

}  // namespace qx
