#include "imports/icsd_import.h"

#include "imports/line_split.h"
#include "crystal/number_text.h"

namespace qx {

namespace {

class IcsdReader : public StructureLineReader {
public:
    using StructureLineReader::StructureLineReader;

private:
    void readLine(const std::string& line) override {
        if (!LineSplit(line, table_)) return fail("more than 100 items on one line");
        // An empty line leaves the table as the last non-empty line left it
        // and is read as a repeat of that line (in the atom block: the site
        // before it again).
        if (table_.count > 0) lineCount_ = table_.count;
        const int n = lineCount_;
        const std::string t1 = table_[1];

        // A line shorter than the items it gives would take the rest from
        // tokens that earlier lines left in the table; such a line is refused.
        if (t1 == "Unit" && table_[2] == "Cell") {
            if (!checkLength(n, 8, "the cell line")) return;
            for (int p = 3; p <= 8; ++p) table_.at[p] = cutAtParenthesis(table_.at[p]);
            for (int p = 3; p <= 8; ++p)
                if (!checkNumber(table_[p], "the cell")) return;
            for (int p = 3; p <= 8; ++p) out_.boxWrites.push_back({p - 2, table_[p], lineNumber()});
        }
        if (t1 == "SG") {
            if (!checkLength(n, 3, "the space-group line")) return;
            if (!checkNumber(table_[3], "the space-group number")) return;
            if (const auto f = groupNumberFault(table_[3])) return fail(*f);
            out_.boxWrites.push_back({7, table_[3], lineNumber()});
            out_.symmetry.number = static_cast<int>(halfEven(*importNumber(table_[3])));
            out_.symmetry.numberLine = lineNumber();
        }
        // The symbol tells the setting the number alone does not ("F d -3 m Z"
        // is origin choice 2, "P b n m" another setting of 62).
        if (t1 == "Space" && table_[2] == "Group" && n >= 3) {
            std::string symbol = table_[3];
            for (int p = 4; p <= n; ++p) symbol += " " + table_[p];
            out_.symmetry.symbol = symbol;
            out_.symmetry.symbolLine = lineNumber();
        }
        if (t1 == "Atom") {
            flag_ = 1;
            if (n >= 10 && table_[10] == "ITF(B)") flag_ = 2;
        }
        if (t1 == "Lbl" || t1 == "*end") flag_ = 0;
        if (t1 == "Atom" || flag_ < 1) return;
        if (!checkLength(n, flag_ == 2 ? 11 : 9, "the site row")) return;
        readSite();
    }

    bool checkLength(int n, int needed, const std::string& what) {
        if (n >= needed) return true;
        fail(what + " has " + std::to_string(n) + (n == 1 ? " item" : " items") + ", but " + std::to_string(needed) +
             " are needed");
        return false;
    }

    bool checkNumber(const std::string& token, const std::string& what) {
        if (importNumber(token)) return true;
        fail("the value \"" + shownItem(token) + "\" of " + what + " is not a number");
        return false;
    }

    void readSite() {
        if (static_cast<int>(out_.sites.size()) >= kMaxAtomSites)
            return fail("more than " + std::to_string(kMaxAtomSites) + " atom sites");
        for (int p = 6; p <= 11; ++p) table_.at[p] = cutAtParenthesis(table_.at[p]);

        ImportedSite site;
        site.line = lineNumber();
        site.name = table_[1] + table_[2];
        site.elem = table_[1];
        const auto occ = number(9, "the occupancy");
        if (!occ) return;
        site.occ = *occ;
        static constexpr const char* kAxis[3] = {"x", "y", "z"};
        for (int c = 0; c < 3; ++c) {
            const auto v = number(6 + c, kAxis[c]);
            if (!v) return;
            site.xyz[c] = *v;
        }
        // Without a B column the B is unknown: 0, not the B of whatever
        // crystal held this site number before.
        site.b = 0;
        if (flag_ == 2) {
            const auto b = number(11, "B");
            if (!b) return;
            site.b = *b;
        }
        out_.sites.push_back(site);
    }

    std::optional<Real> number(int position, const char* what) {
        const std::string& t = table_[position];
        auto v = importNumber(t);
        if (!v) fail("the value \"" + shownItem(t) + "\" of " + what + " is not a number");
        return v;
    }

    TokenTable table_;
    Int16 flag_ = 0;
    int lineCount_ = 0;  // tokens of the last non-empty line
};

}  // namespace

StructureImport importIcsdLines(const std::vector<std::string>& lines, const std::string& name) {
    return IcsdReader(name).run(lines);
}

StructureImport importIcsd(const std::string& path) { return importFromFile(path, importIcsdLines); }

}  // namespace qx
