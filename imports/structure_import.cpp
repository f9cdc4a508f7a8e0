/*
 * Takes the lines of an imported structure file to a checked result. StructureLineReader::run
 * passes each line to readLine, stops at the first fault, calls endOfFile and then finishImport.
 * checkImport then resolves element names, chooses the space group through chooseImportGroup and
 * tests the cell, its setting angles and the expanded atom count, in that order. Any fault clears
 * the box writes and sites so that nothing is handed on. importFromFile reads the file's lines and
 * passes them to a given reader.
 */
#include "imports/structure_import.h"

#include <array>
#include <cctype>
#include <cmath>
#include <numbers>

#include "crystal/cell_calc.h"
#include "crystal/number_text.h"
#include "crystal/record_file.h"
#include "crystal/space_group_file.h"
#include "crystal/unit_cell.h"

namespace qx {

// A write of "14" to box 7 prints as Text7="14".
std::ostream& operator<<(std::ostream& os, const BoxWrite& w) {
    return os << "Text" << w.box << "=\"" << w.text << '"';
}

std::string ImportFault::message() const {
    std::string m = file;
    if (line > 0) m += ", line " + std::to_string(line);
    return m + ": " + reason;
}

std::optional<Real> importNumber(const std::string& token) {
    const std::optional<double> v = strictNumber(token);
    if (!v) return std::nullopt;
    return Real(*v);
}

std::optional<std::string> groupNumberFault(const std::string& token) {
    const std::optional<double> v = strictNumber(token);
    if (!v) return "the space-group number \"" + shownItem(token) + "\" is not a number";
    // A group outside the table would leave the previous group in use for
    // the imported sites.
    const double sg = halfEven(*v);
    if (!(sg >= 1 && sg <= kSpaceGroupCount))
        return "the space-group number " + shownItem(token) + " is not between 1 and " + std::to_string(kSpaceGroupCount);
    return std::nullopt;
}

AtomSites importedSites(const std::vector<ImportedSite>& sites) {
    AtomSites table;
    table.reserve(sites.size());
    for (const ImportedSite& s : sites) table.push_back(AtomSite{s.name, s.elem, s.occ, s.xyz, s.b});
    return table;
}

// B = 8π²U, so U = 0.01 gives B of about 0.79.
Real bFromU(double u) { return Real(8 * std::numbers::pi * std::numbers::pi * u); }

namespace {

// Entry 0 is empty so that box numbers 1 to 6 index the names directly.
constexpr std::array<const char*, 7> kCellValueNames{
    "", "cell length a", "cell length b", "cell length c", "cell angle alpha", "cell angle beta", "cell angle gamma"};

// Cell values the file leaves out, where the group's crystal system fixes
// them, as the crystal window fixes them for a typed group: b and c from a,
// the angles at 90 or 120.  Anything else left out would keep the value of
// the crystal before; the name of the first such value, else nullopt.
std::optional<std::string> completeCell(std::vector<BoxWrite>& writes, const std::string& crystalSystem) {
    std::array<std::optional<std::string>, 7> given;
    // A box written twice keeps the later text.
    for (const BoxWrite& w : writes)
        if (w.box >= 1 && w.box <= 6) given[static_cast<std::size_t>(w.box)] = w.text;
    // A filled value is also recorded in given, so the final scan counts it. In a cubic group with
    // only a = "5.43", boxes 2 and 3 get "5.43" and boxes 4 to 6 get "90"; with no a, nothing
    // fills b or c.
    const auto fix = [&](int box, const std::optional<std::string>& text) {
        if (given[static_cast<std::size_t>(box)] || !text) return;
        given[static_cast<std::size_t>(box)] = text;
        writes.push_back({box, *text});
    };
    const std::string& cs = crystalSystem;
    if (cs == "CUBIC") {
        fix(2, given[1]);
        fix(3, given[1]);
    } else if (cs == "HEXA" || cs == "TRIGO" || cs == "TETRA") {
        fix(2, given[1]);
    }
    if (cs == "CUBIC" || cs == "TETRA" || cs == "ORTHO") {
        for (int box = 4; box <= 6; ++box) fix(box, std::string("90"));
    } else if (cs == "HEXA" || cs == "TRIGO") {
        fix(4, std::string("90"));
        fix(5, std::string("90"));
        fix(6, std::string("120"));
    } else if (cs == "MONO") {
        fix(4, std::string("90"));
        fix(6, std::string("90"));
    }
    // Any crystal system not named above fixes nothing, so all six values must come from the file.
    // For a monoclinic group beta is never filled and is reported when absent.
    for (int box = 1; box <= 6; ++box)
        if (!given[static_cast<std::size_t>(box)]) return std::string(kCellValueNames[static_cast<std::size_t>(box)]);
    return std::nullopt;
}

// The angles a group's crystal system fixes (alpha, beta, gamma; 0 where
// free).  A file whose cell breaks them gives its sites in another setting
// than the program's group file: rhombohedral axes for an R group, another
// unique axis for a monoclinic group.
std::array<double, 3> fixedAngles(const std::string& cs) {
    if (cs == "CUBIC" || cs == "TETRA" || cs == "ORTHO") return {90, 90, 90};
    if (cs == "HEXA" || cs == "TRIGO") return {90, 90, 120};
    if (cs == "MONO") return {90, 0, 90};
    return {0, 0, 0};
}

// Refined angles may stand a little off their fixed value.
constexpr double kAngleSlack = 0.2;

// The fault and the line of the angle that breaks the setting.
std::optional<std::pair<std::string, int>> settingFault(const std::vector<BoxWrite>& writes,
                                                        const SpaceGroupFile& group, int number) {
    std::array<std::optional<double>, 7> value;
    std::array<int, 7> line{};
    for (const BoxWrite& w : writes)
        if (w.box >= 4 && w.box <= 6) {
            // A text that is not a number is skipped here; checkImport runs cellValueFault first
            // and refuses such a text there.
            value[static_cast<std::size_t>(w.box)] = strictNumber(w.text);
            line[static_cast<std::size_t>(w.box)] = w.line;
        }
    const std::array<double, 3> fixed = fixedAngles(group.CrystalSystem);
    for (int i = 0; i < 3; ++i) {
        const auto& v = value[static_cast<std::size_t>(i) + 4];
        // A gamma of 120.15 in a hexagonal group passes (0.15 is within 0.2). Only the first
        // breaking angle is reported, checked in the order alpha, beta, gamma.
        if (fixed[i] == 0 || !v || std::fabs(*v - fixed[i]) <= kAngleSlack) continue;
        const bool rGroup = !group.SgSymbol.empty() && group.SgSymbol[0] == 'R';
        return std::pair{"the file's " + std::string(kCellValueNames[static_cast<std::size_t>(i) + 4]) + " " +
                             plainText(*v) + " is not the " + plainText(fixed[i]) + " of space group " +
                             std::to_string(number) + " (" + group.SgSymbol +
                             ") in the program, so the file gives another setting; " +
                             (rGroup ? "the program needs the standard setting (hexagonal axes for R groups)"
                                     : "the program needs the standard setting"),
                         line[static_cast<std::size_t>(i) + 4]};
    }
    return std::nullopt;
}

// The first site whose expansion passes the unit cell's capacity (the
// expansion of sites in order only grows); nullopt when all fit.
std::optional<std::size_t> firstSiteBeyondCapacity(const AtomSites& sites, const std::vector<SymmetryOperator>& ops,
                                                   std::string_view axisSet) {
    // Expands only the first count sites and takes a LimitError as overflow.
    const auto fits = [&](std::size_t count) {
        try {
            AtomCcalc(AtomSites(sites.begin(), sites.begin() + static_cast<std::ptrdiff_t>(count)), ops, axisSet);
            return true;
        } catch (const LimitError&) {
            return false;
        }
    };
    // When every site fits, this single expansion is the only one made.
    if (fits(sites.size())) return std::nullopt;
    std::size_t good = 0, bad = sites.size();  // fits(good), !fits(bad)
    // Zero sites are taken to fit without a call. With 5 sites where 3 fit and 4 do not, mid
    // becomes 2 (fits), then 3 (fits), then 4 (fails), and the result is index 3, the fourth site.
    while (bad - good > 1) {
        const std::size_t mid = (good + bad) / 2;
        (fits(mid) ? good : bad) = mid;
    }
    return bad - 1;
}

// The fault and the line of a cell that makes no metric: a value that is no
// number, a length or angle of 0 or less, or six values that form no cell.
std::optional<std::pair<std::string, int>> cellValueFault(const std::vector<BoxWrite>& writes) {
    // A box the file never wrote would reach cellFault as 0; completeCell runs first in
    // checkImport and refuses the file unless all six are present.
    std::array<double, 7> value{};
    std::array<int, 7> line{};
    for (const BoxWrite& w : writes) {
        if (w.box < 1 || w.box > 6) continue;
        const auto i = static_cast<std::size_t>(w.box);
        const std::optional<double> v = strictNumber(w.text);
        // Writes are tested in file order, and the first bad one is reported with its own line.
        if (!v) return std::pair{"the file's " + std::string(kCellValueNames[i]) + " \"" + shownItem(w.text) + "\" is not a number",
                                 w.line};
        if (*v <= 0)
            return std::pair{"the file's " + std::string(kCellValueNames[i]) + " " + shownItem(w.text) + " is not above 0", w.line};
        value[i] = *v;
        line[i] = w.line;
    }
    // cellFault can refuse the cell by returning text or by throwing LimitError; both are reported
    // at the line of a.
    try {
        CrystalModel cell;
        cell.At = value[1];
        cell.Bt = value[2];
        cell.Ct = value[3];
        cell.Alphat = value[4];
        cell.Betat = value[5];
        cell.Gammat = value[6];
        const std::string fault = cellFault(cell);
        if (!fault.empty()) return std::pair{"the file's cell gives no metric (" + fault + ")", line[1]};
    } catch (const LimitError& e) {
        return std::pair{"the file's cell gives no metric (" + std::string(e.what()) + ")", line[1]};
    }
    return std::nullopt;
}

// A refused file hands nothing on.
StructureImport dropAll(StructureImport read) {
    // The fault, file name and symmetry are kept.
    read.boxWrites.clear();
    read.sites.clear();
    read.group = 0;
    return read;
}

}  // namespace

std::string elementOfLabel(const std::string& label, const ScatteringTable* table) {
    const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    std::string letters;
    for (char c : label) {
        // Only the leading letters count: "Fe2+" gives "Fe", and a label that begins with a
        // non-letter gives an empty result.
        if (!letter(c)) break;
        letters += c;
    }
    if (letters.empty()) return letters;
    const auto known = [&](const std::string& symbol) {
        if (!table) return false;
        for (const AsfRecord& r : *table)
            if (r.symbol == symbol) return true;
        return false;
    };
    const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(letters[0])));
    // "CA1" tries "Ca" first, then "C"; when neither is in the table, or there is no table, "CA"
    // is returned as written.
    if (letters.size() >= 2) {
        const std::string two{first, static_cast<char>(std::tolower(static_cast<unsigned char>(letters[1])))};
        if (known(two)) return two;
    }
    const std::string one(1, first);
    if (known(one)) return one;
    return letters;
}

StructureImport checkImport(StructureImport read, const ImportTarget& target) {
    // A read that already failed comes back unchanged.
    if (!read.ok()) return read;
    // Elements are resolved against the target's scattering table before any check, so a refused
    // result still has them.
    for (ImportedSite& s : read.sites)
        if (s.elementFromLabel) s.elem = elementOfLabel(s.name, target.scattering);
    try {
        SpaceGroupLibrary library(target.documentsRoot);
        const int firstSiteLine = read.sites.empty() ? 0 : read.sites.front().line;
        const GroupChoice choice = chooseImportGroup(read.symmetry, library, firstSiteLine);
        // A refusal leaves group at 0; the fault is cleared away at the dropAll below.
        if (!choice.reason.empty()) {
            read.fault = ImportFault{read.fileName, choice.line, choice.reason};
        } else {
            read.group = choice.group;
            const SpaceGroupFile& group = library.file(read.group);
            // Completing the cell comes first, so the value and angle tests below see the filled
            // values and all six boxes.
            const auto missing = completeCell(read.boxWrites, group.CrystalSystem);
            if (missing) {
                read.fault = ImportFault{read.fileName, firstSiteLine,
                                         "the file gives no " + *missing + ", and space group " +
                                             std::to_string(read.group) + " (" + group.SgSymbol +
                                             ") does not fix it; " +
                                             (read.sites.empty() ? "the value of the crystal before would stay"
                                                                 : "the sites would stand in the cell of the crystal "
                                                                   "before")};
                return dropAll(std::move(read));
            }
            if (const auto f = cellValueFault(read.boxWrites)) {
                read.fault = ImportFault{read.fileName, f->second, f->first};
                return dropAll(std::move(read));
            }
            if (const auto f = settingFault(read.boxWrites, group, read.group)) {
                read.fault = ImportFault{read.fileName, f->second, f->first};
                return dropAll(std::move(read));
            }
            const AtomSites sites = importedSites(read.sites);
            const auto& ops = library.file(read.group).operators;
            // This fault is not returned here; it falls through to the common dropAll after the
            // try block.
            if (const auto k = firstSiteBeyondCapacity(sites, ops, target.axisSet)) {
                const ImportedSite& s = read.sites[*k];
                read.fault = ImportFault{read.fileName, s.line,
                                         "with the operators of space group " + std::to_string(read.group) + " (" +
                                             library.file(read.group).SgSymbol + "), site " + s.name +
                                             " would bring the unit cell past its " +
                                             std::to_string(kMaxCellAtoms) + " atoms"};
            }
        }
    } catch (const LimitError& e) {
        // A LimitError from reading group files or from expanding sites becomes a fault with no
        // line.
        read.fault = ImportFault{read.fileName, 0, e.what()};
    }
    if (read.fault) return dropAll(std::move(read));
    // The space-group box gets the chosen group: in place of the file's
    // number where the file gives one, else after the cell.
    const bool numberStands = read.symmetry.number && *read.symmetry.number == read.group;
    bool written = false;
    for (BoxWrite& w : read.boxWrites) {
        if (w.box != 7) continue;
        written = true;
        if (!numberStands) w.text = std::to_string(read.group);
    }
    // Appended after all other writes, including the cell values completeCell added.
    if (!written) read.boxWrites.push_back({7, std::to_string(read.group)});
    return read;
}

StructureImport finishImport(StructureImport read, const std::string& name) {
    if (!read.fault && read.boxWrites.empty() && read.sites.empty())
        read.fault = ImportFault{name, 0, "no cell, space-group number or atom site was found in the file"};
    if (read.fault) {
        read.boxWrites.clear();
        read.sites.clear();
    }
    // Every result leaves here carrying the name it was given.
    read.fileName = name;
    return read;
}

StructureImport StructureLineReader::run(const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size() && !out_.fault; ++i) {
        // Line numbers count from 1.
        line_ = static_cast<int>(i) + 1;
        try {
            readLine(lines[i]);
        } catch (const LimitError& e) {
            // A LimitError from readLine becomes a fault at the current line and ends the loop.
            fail(e.what());
        }
    }
    // endOfFile runs only when every line was read without a fault.
    if (!out_.fault) endOfFile();
    return finishImport(std::move(out_), name_);
}

void StructureLineReader::fail(std::string reason) { failAt(line_, std::move(reason)); }

void StructureLineReader::failAt(int line, std::string reason) {
    // Only the first fault is kept; later calls change nothing.
    if (!out_.fault) out_.fault = ImportFault{name_, line, std::move(reason)};
}

std::optional<std::vector<std::string>> readImportLines(const std::string& path) {
    try {
        RecordReader file = RecordReader::open(path);
        std::vector<std::string> lines;
        while (!file.atEnd()) lines.push_back(file.readLine());
        return lines;
    } catch (const LimitError&) {
        return std::nullopt;
    }
}

StructureImport importFromFile(const std::string& path, ImportLinesReader reader) {
    const auto lines = readImportLines(path);
    if (!lines) {
        StructureImport out;
        // A failure to open the file and a failure while reading it give the same message.
        out.fault = ImportFault{path, 0, "the file cannot be opened"};
        return out;
    }
    // The path serves as the name in the reader's messages.
    return reader(*lines, path);
}

}  // namespace qx
