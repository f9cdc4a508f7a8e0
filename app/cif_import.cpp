#include "app/cif_import.h"

#include <array>
#include <optional>
#include <string_view>

#include "app/line_split.h"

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

// The older and the current name of the space-group number.
constexpr std::array<std::string_view, 2> kGroupKeys{"_symmetry_Int_Tables_number", "_space_group_IT_number"};

enum Column { kLabel, kType, kX, kY, kZ, kOcc, kB, kColumns };
constexpr std::array<std::string_view, kColumns> kSiteKeys{
    "_atom_site_label",  "_atom_site_type_symbol", "_atom_site_fract_x",        "_atom_site_fract_y",
    "_atom_site_fract_z", "_atom_site_occupancy",  "_atom_site_B_iso_or_equiv"};

constexpr int kMaxSites = kMaxAtomSites;

bool startsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

// CIF's "unknown" and "not applicable" values.
bool isPlaceholder(const std::string& token) { return token == "." || token == "?"; }

// Data names and block headers end a loop's values in CIF; the atom-site keys
// themselves stay inside, as they contain "atom".
bool endsLoopAsCifItem(const std::string& t1) {
    if (startsWith(t1, "data_")) return true;
    return startsWith(t1, "_") && t1.find("atom") == std::string::npos;
}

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
            if (t1 == k) writeBox(7, table_[2], k, n);
        if (out_.fault) return;

        if (t1 == kSiteKeys[kLabel]) {
            loopFlag_ = 1;
            ++atomLoops_;
        }
        if (n == 0 || startsWith(t1, "#") || t1 == "loop_" || endsLoopAsCifItem(t1)) loopFlag_ = 0;
        if (loopFlag_ == 1) ++counter_;
        for (int c = 0; c < kColumns; ++c)
            if (t1 == kSiteKeys[c]) column_[c] = counter_;

        if (loopFlag_ == 1 && t1.find("atom") == std::string::npos) readSite(n);
    }

    void writeBox(int box, const std::string& text, std::string_view key, int n) {
        if (n == 1) return fail("the value of " + std::string(key) + " is not on its line");
        if (!importNumber(text)) return fail("the value \"" + text + "\" of " + std::string(key) + " is not a number");
        if (box == 7)
            if (const auto f = groupNumberFault(text)) return fail(*f);
        out_.boxWrites.push_back({box, text});
    }

    void readSite(int n) {
        // The column counter runs on from the first loop, so the columns of a
        // later loop point at the wrong values (or past the row); and one
        // crystal cannot take two structures anyway.
        if (atomLoops_ > 1) return fail("the file holds more than one atom-site loop (more than one structure)");
        if (static_cast<int>(out_.sites.size()) >= kMaxSites)
            return fail("more than " + std::to_string(kMaxSites) + " atom sites");
        for (int p = 1; p <= n; ++p) table_.at[p] = cutAtParenthesis(table_.at[p]);

        // A column past the end of the row would read a token left by an
        // earlier line: a row split over lines, or a short row.
        for (int c = 0; c < kColumns; ++c) {
            if (column_[c] > n)
                return fail("the site row has " + std::to_string(n) + (n == 1 ? " value" : " values") + ", but " +
                            std::string(kSiteKeys[c]) + " is column " + std::to_string(column_[c]));
        }
        const int type = column_[kType];
        if (type >= 1) table_.at[type] = cutBeforeDigit(table_.at[type]);

        ImportedSite site;
        site.name = table_[column_[kLabel]];
        site.elem = table_[type];
        site.occ = 1.0;
        if (column_[kOcc] >= 1) {
            const std::string& t = table_[column_[kOcc]];
            if (!isPlaceholder(t)) {
                const auto v = number(kOcc);
                if (!v) return;
                site.occ = *v;
            }
        }
        for (int c = 0; c < 3; ++c) {
            const auto v = number(kX + c);
            if (!v) return;
            site.xyz[c] = *v;
        }
        if (column_[kB] >= 1 && !isPlaceholder(table_[column_[kB]])) {
            const auto v = number(kB);
            if (!v) return;
            site.b = *v;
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
    Int16 loopFlag_ = 0;
    Int16 counter_ = 0;
    std::array<Int16, kColumns> column_{};
    int atomLoops_ = 0;
};

}  // namespace

StructureImport importCifLines(const std::vector<std::string>& lines, const std::string& name) {
    return CifReader(name).run(lines);
}

StructureImport importCif(const std::string& path) { return importFromFile(path, importCifLines); }

}  // namespace qx
