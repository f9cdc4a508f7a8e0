#include "app/cif_import.h"

#include <array>
#include <optional>
#include <string_view>

#include "app/line_split.h"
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
    std::string rest = line.substr(at + key.size());
    const auto first = rest.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    if (rest[first] == '\'' || rest[first] == '"') {
        const auto v = cifValues(rest);
        return v.empty() ? "" : v.front();
    }
    if (const auto comment = rest.find(" #"); comment != std::string::npos) rest.resize(comment);
    // A key followed by nothing but a comment has no value.
    const auto last = rest.find_last_not_of(" \t");
    if (last == std::string::npos || last < first) return "";
    return rest.substr(first, last - first + 1);
}

// A loop is read as its keys (one per key line, from the "loop_" line on)
// and then its rows; a row's items stand in the columns of their keys.
enum class LoopState { None, Keys, Rows };
enum class LoopKind { Other, Sites, Operators };

class CifReader : public StructureLineReader {
public:
    using StructureLineReader::StructureLineReader;

private:
    void readLine(const std::string& line) override {
        if (!LineSplit(line, table_)) return fail("more than 100 items on one line");
        const int n = table_.count;
        const std::string t1 = table_[1];  // stale when the line is empty

        // A key standing alone would take the value an earlier line left at
        // position 2.  (An empty line repeats the key of the line before it
        // together with that line's own value, which changes nothing.)
        for (const CellKey& k : kCellKeys)
            if (t1 == k.key) writeBox(k.box, cutAtParenthesis(table_[2]), k.key, n);
        for (std::string_view k : kGroupKeys)
            if (t1 == k) writeGroup(table_[2], k, n);
        if (out_.fault) return;
        if (n > 0 && isOneOf(t1, kSymbolKeys) && state_ != LoopState::Keys) {
            const std::string symbol = valueAfterKey(line, t1);
            if (!isPlaceholder(symbol)) {
                out_.symmetry.symbol = symbol;
                out_.symmetry.symbolLine = lineNumber();
            }
        }

        // The end of a loop: an empty line, a comment or "loop_"; after its
        // rows also a data name or a new data block.
        const bool newItem = startsWith(t1, "_") || startsWith(t1, "data_");
        if (n == 0 || startsWith(t1, "#") || t1 == "loop_" || (state_ == LoopState::Rows && newItem))
            state_ = LoopState::None;
        if (n == 0) return;
        if (t1 == "loop_") {
            state_ = LoopState::Keys;
            keys_.clear();
            return;
        }
        // An atom-site list that lacks its "loop_" line starts at its label.
        if (state_ == LoopState::None && t1 == kSiteKeys[kLabel]) {
            state_ = LoopState::Keys;
            keys_.clear();
        }
        if (state_ == LoopState::Keys) {
            if (startsWith(t1, "_")) {
                // A value beside the key is no loop: one site written as
                // key-value items would otherwise be lost without a word.
                if (n >= 2 && !startsWith(table_[2], "#"))
                    return fail("the key " + t1 + " stands with its value where a loop's keys are expected; "
                                "the atom sites must be given as a loop");
                keys_.push_back(t1);  // every key line is a column, whatever its category
                return;
            }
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
            if (!v.empty()) out_.symmetry.operators.push_back({v, lineNumber()});
        }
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
        if (kind_ == LoopKind::Sites) ++atomLoops_;
    }

    void writeBox(int box, const std::string& text, std::string_view key, int n) {
        if (n == 1) return fail("the value of " + std::string(key) + " is not on its line");
        if (!importNumber(text)) return fail("the value \"" + text + "\" of " + std::string(key) + " is not a number");
        out_.boxWrites.push_back({box, text});
    }

    void writeGroup(const std::string& text, std::string_view key, int n) {
        writeBox(7, text, key, n);
        if (out_.fault) return;
        if (const auto f = groupNumberFault(text)) return fail(*f);
        out_.symmetry.number = static_cast<int>(halfEven(*strictNumber(text)));
        out_.symmetry.numberLine = lineNumber();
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
        out_.symmetry.operators.push_back({values[static_cast<std::size_t>(operatorColumn_) - 1], lineNumber()});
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
        site.name = table_[column_[kLabel]];
        site.elem = column_[kType] >= 1 ? elementOf(table_[column_[kType]]) : std::string();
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
        if (!v) fail("the value \"" + t + "\" of " + std::string(kSiteKeys[c]) + " is not a number");
        return v;
    }

    TokenTable table_;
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
