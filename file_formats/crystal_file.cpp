#include "file_formats/crystal_file.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "crystal/number_text.h"
#include "crystal/record_file.h"
#include "crystal/axis_setting.h"
#include "crystal/site_values.h"
#include "crystal/space_group_file.h"

namespace qx {
namespace {

// A fault found while reading; carries the line it was found on.
struct FileFault {
    int line;
    std::string what;
};

class CrystalFileParser {
public:
    CrystalFileParser(RecordReader& r) : r_(r) {}

    CrystalFileData parse() {
        CrystalFileData d;
        CrystalCellRecord& c = d.cell;
        c.a = real("the cell length a");
        c.b = real("the cell length b");
        c.c = real("the cell length c");
        c.alpha = angle("alpha");
        c.beta = angle("beta");
        c.gamma = angle("gamma");
        c.lattice = text("the lattice letter");
        c.sg = integer("the space-group number");
        // A group without an operator file would leave the crystal before's in use.
        if (!(c.sg >= 1 && c.sg <= kSpaceGroupCount))
            throw FileFault{r_.line(), "the space-group number " + plainText(c.sg) + " is not between 1 and " +
                                           std::to_string(kSpaceGroupCount)};
        c.axisSet = text("the axis setting");
        // An unknown setting would send every atom of the cell to the origin.
        if (!axisPermutation(c.axisSet)) {
            std::string known;
            for (std::string_view s : kAxisSettings) known += (known.empty() ? "" : ", ") + std::string(s);
            throw FileFault{r_.line(), "the axis setting \"" + shownItem(c.axisSet) + "\" is not one of " + known +
                                           blankSeparatedHint()};
        }

        d.natom = -1;
        if (r_.atEnd()) {
            d.cellOnly = true;
            return d;
        }
        Int16 natom = integer("the site count");
        if (natom < -1) {
            // Older layout: three items we no longer use, then the site count.
            for (int i = 0; i < 4; ++i) natom = integer("the site count of the older layout");
        }
        d.natom = natom;
        if (natom > kMaxAtomSites)
            throw FileFault{r_.line(), std::to_string(natom) + " atom sites, more than the " +
                                           std::to_string(kMaxAtomSites) + " the program holds"};
        for (int i = 1; i <= natom; ++i) d.sites.push_back(site(i));

        if (natom == 0) {
            JcpdsLines lines;
            // A crystal saved with neither sites nor lines ends after its count.
            if (!r_.atEnd()) {
                const Int16 n = integer("the JCPDS line count");
                d.njcpds = n;
                if (n > kMaxJcpdsLines)
                    throw FileFault{r_.line(), std::to_string(n) + " JCPDS lines, more than the " +
                                                   std::to_string(kMaxJcpdsLines) + " the program holds"};
                for (int j = 1; j <= n; ++j) lines.push_back(jcpdsLine(j));
            }
            d.jcpds = std::move(lines);
        }
        if (natom < 0 && !r_.atEnd()) {
            // A save of a crystal without sites writes the card lines it
            // holds; a negative count reads none of them back.
            const Int16 n = integer("the JCPDS line count");
            if (n > kMaxJcpdsLines)
                throw FileFault{r_.line(), std::to_string(n) + " JCPDS lines, more than the " +
                                               std::to_string(kMaxJcpdsLines) + " the program holds"};
            for (int j = 1; j <= n; ++j) jcpdsLine(j);
        }
        // Items past the records the counts call for would be dropped unread:
        // such a file is not what a save writes, so it is refused.
        if (!r_.atEnd()) {
            const std::string item = r_.readString();
            throw FileFault{r_.line(), "the file goes on after its last record (\"" + shownItem(item) + "\")"};
        }
        return d;
    }

private:
    AtomSite site(int i) {
        const std::string which = "site " + std::to_string(i);
        AtomSite s;
        s.name = text("the label of " + which);
        s.elem = text("the element of " + which);
        s.occ = real("the occupancy of " + which);
        s.xyz[0] = real("x of " + which);
        s.xyz[1] = real("y of " + which);
        s.xyz[2] = real("z of " + which);
        s.b = real("B of " + which);
        if (const auto fault = siteValueFault(s)) throw FileFault{r_.line(), *fault};
        return s;
    }

    JcpdsLine jcpdsLine(int j) {
        const std::string which = "JCPDS line " + std::to_string(j);
        const Real h = real("H of " + which);
        const Real k = real("K of " + which);
        const Real l = real("L of " + which);
        const Real i = real("I/Io of " + which);
        return JcpdsLine{h, k, l, i};
    }

    // An angle of a cell lies above 0 and below 180 degrees; 0 stands for
    // a value not entered yet, which withholds the metric.
    Real angle(const char* name) {
        const Real v = real(std::string("the cell angle ") + name);
        if (v != 0 && !(v > 0 && v < 180))
            throw FileFault{r_.line(), std::string("the cell angle ") + name + " " + plainText(v) +
                                           " is not an angle of a cell, which lies above 0 and below 180 degrees"};
        return v;
    }

    // Items written with blanks in place of commas run together into
    // other items; say so where the first record goes astray.
    std::string blankSeparatedHint() const {
        return r_.line() > 1 ? " (is the file written with blanks in place of commas between its items?)" : "";
    }

    void needItem(const std::string& what) {
        if (r_.atEnd()) throw FileFault{r_.line(), "the file ends where " + what + " should stand"};
    }

    Real real(const std::string& what) {
        needItem(what);
        const std::string item = r_.readNumberText();
        if (pastRealRange(item)) throw FileFault{r_.line(), what + " " + realRangeFault(item)};
        const std::optional<double> v = strictNumber(item);
        if (!v) throw FileFault{r_.line(), what + " is not a number"};
        return Real(*v);
    }

    Int16 integer(const std::string& what) {
        needItem(what);
        try {
            return r_.readInt16Strict();
        } catch (const LimitError&) {
            throw FileFault{r_.line(), what + " is not a whole number from -32768 to 32767"};
        }
    }

    std::string text(const std::string& what) {
        needItem(what);
        try {
            return r_.readString();
        } catch (const LimitError&) {
            throw FileFault{r_.line(), what + " cannot be read"};
        }
    }

    RecordReader& r_;
};

std::string faultMessage(const std::string& name, int line, const std::string& what) {
    return "The crystal data file " + name + " cannot be loaded: line " + std::to_string(line) + ": " + what +
           ". Nothing was changed.";
}

// Blank lines after the last record carry no items; dropping them lets the
// end test see the end right after the last item.
std::string withoutTrailingBlankLines(const std::string& text) {
    std::size_t end = text.find_last_not_of(" \t\r\n");
    if (end == std::string::npos) return {};
    return text.substr(0, end + 1) + "\r\n";
}

// Strings stand in double quotes within one line and never hold a quote, so
// a line with an odd number of quotes has one left open; its number, else 0.
int lineWithUnclosedQuote(const std::string& text) {
    int line = 1;
    bool open = false;
    for (const char ch : text) {
        if (ch == '"') open = !open;
        if (ch == '\n') {
            if (open) return line;
            ++line;
        }
    }
    return open ? line : 0;
}

void emitRecords(const CrystalFileContent& c, const std::function<void(const std::string&)>& line) {
    const CrystalCellRecord& cell = c.cell;
    line(recordLine({cell.a, cell.b, cell.c, cell.alpha, cell.beta, cell.gamma, cell.lattice, cell.sg,
                     cell.axisSet}));
    // A count below -1 would read back as the older layout and take the next
    // items for its four counts; -1 means the same (no sites) and loads back.
    const Int16 natom = c.natom < -1 ? Int16(-1) : c.natom;
    line(recordLine({natom}));
    if (c.natom >= 1) {
        if (static_cast<std::size_t>(static_cast<int>(c.natom)) > c.sites.size())
            throw LimitError("The site count is larger than the atom-site table.");
        for (int i = 0; i < c.natom; ++i) {
            const AtomSite& s = c.sites[static_cast<std::size_t>(i)];
            line(recordLine({s.name, s.elem, s.occ, s.xyz[0], s.xyz[1], s.xyz[2], s.b}));
        }
    } else if (!c.jcpds.empty()) {
        line(recordLine({Int16(static_cast<int>(c.jcpds.size()))}));
        for (const JcpdsLine& j : c.jcpds) line(recordLine({j.h, j.k, j.l, j.i}));
    }
}

}  // namespace

CrystalFileReadResult readCrystalFileText(const std::string& text, const std::string& name) {
    CrystalFileReadResult result;
    const std::string body = withoutTrailingBlankLines(text);
    const auto refuse = [&](int line, const std::string& what) {
        result.fault = what;
        result.error = faultMessage(name, line, what);
        return result;
    };
    if (body.empty()) return refuse(1, "the file is empty");
    if (const int line = lineWithUnclosedQuote(body)) return refuse(line, "a text in quotes is not closed on its line");
    RecordReader reader = RecordReader::fromText(body, name);
    try {
        result.data = CrystalFileParser(reader).parse();
    } catch (const FileFault& f) {
        return refuse(f.line, f.what);
    }
    return result;
}

CrystalFileReadResult readCrystalFile(const std::string& path) {
    std::error_code ec;
    std::ifstream in;
    if (std::filesystem::is_regular_file(path, ec)) in.open(path, std::ios::binary);
    if (!in.is_open() || !in) {
        CrystalFileReadResult result;
        result.error = "The crystal data file " + path + " cannot be opened. Nothing was changed.";
        return result;
    }
    std::ostringstream s;
    s << in.rdbuf();
    return readCrystalFileText(s.str(), path);
}

std::string crystalFileText(const CrystalFileContent& content) {
    std::string text;
    emitRecords(content, [&text](const std::string& line) { text += line + "\r\n"; });
    return text;
}

void writeCrystalFile(const std::string& path, const CrystalFileContent& content) {
    const std::string text = crystalFileText(content);  // checks the content before the file is touched
    RecordWriter writer(path);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        writer.writeLine(std::string_view(text).substr(start, end - start));
        start = end + 2;
    }
    writer.close();
}

}  // namespace qx
