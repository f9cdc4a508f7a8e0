#pragma once
// What a structure import hands to the crystal data window: the texts to
// write into the cell and space-group boxes (in the order the file gave
// them, since each write runs that box's change handler), the sites, or a
// fault that names the file, the line and what was wrong.  A file is read
// whole into this result before anything is stored, so a refused file leaves
// the crystal as it was.

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "imports/import_space_group.h"
#include "crystal/crystal_tables.h"
#include "crystal/numbers.h"
#include "crystal/scattering_table.h"

namespace qx {

// Main1.Text1 .. Text6 (a, b, c, alpha, beta, gamma) and Text7 (space group).
struct BoxWrite {
    int box = 0;  // 1..7
    std::string text;
    int line = 0;  // the file's line of the value (not compared)
    bool operator==(const BoxWrite& o) const { return box == o.box && text == o.text; }
};
std::ostream& operator<<(std::ostream& os, const BoxWrite& w);

struct ImportedSite {
    std::string name;
    std::string elem;
    Real occ;
    std::array<Real, 3> xyz{};
    Real b;        // B as given, else from U (8 pi^2 U), else 0: never a stale value
    int line = 0;  // the file's line of the site
    // The file names no element: it is taken from the label (elementOfLabel).
    bool elementFromLabel = false;
};

struct ImportFault {
    std::string file;
    int line = 0;  // 1-based; 0 when the file could not be read at all
    std::string reason;
    // "<file>, line <n>: <reason>" (without the line when it is 0).
    std::string message() const;
};

struct StructureImport {
    std::vector<BoxWrite> boxWrites;
    std::vector<ImportedSite> sites;
    FileSymmetry symmetry;
    int group = 0;         // the program's group the sites expand with, once checked
    std::string fileName;  // the name faults give
    std::optional<ImportFault> fault;  // set: store nothing, show fault->message()
    bool ok() const { return !fault; }
};

// A value token read as a strict number and stored as a Real; nullopt when
// the token is not exactly one number (an empty token included).
std::optional<Real> importNumber(const std::string& token);

// The fault of a space-group number read from a file: not a number, or not
// a group of the program's table (1 to 250) once rounded as the group box
// rounds it; nullopt when the number is usable.
std::optional<std::string> groupNumberFault(const std::string& token);

// The new atom-site table: the imported sites in order.
AtomSites importedSites(const std::vector<ImportedSite>& sites);

// B from an isotropic U: 8 pi^2 U.
Real bFromU(double u);

// Where an import lands: the program's group files and the axis setting the
// unit-cell expansion uses.
struct ImportTarget {
    std::string documentsRoot;
    std::string axisSet;
    // The elements the list can compute with; none given: every label's
    // leading letters stand as they are.
    const ScatteringTable* scattering = nullptr;
};

// The element a site label names, as CIF readers take it when a file has
// no type column: the label's leading letters, read as a two-letter symbol
// when the table holds one ("Ca1" is Ca, "FE2" is Fe), else as one letter
// ("C1" is C, "OW1" is O).  Where the table holds neither, the leading
// letters, so a message can name them.
std::string elementOfLabel(const std::string& label, const ScatteringTable* table);

// The checks that need the program's data, run on a file that has been read
// before anything is stored: the group that expands the sites (see
// chooseImportGroup), the cell (values the file leaves out are fixed by the
// group's crystal system where it fixes them, else the file is refused when
// it gives sites), then the expansion against the unit cell's capacity.  A refusal drops everything; otherwise `group` is set and the
// space-group box gets that group (the file's own text where it is the
// file's number, so the box shows what the file wrote).
StructureImport checkImport(StructureImport read, const ImportTarget& target);

// The end of every reader: a fault drops whatever was read; a file in which
// nothing was recognised (no cell, group or site) is a fault too, since
// storing it would only empty the crystal's sites.
StructureImport finishImport(StructureImport read, const std::string& name);

// The lines of a text file (CR LF, LF or CR ends a line; the last line needs
// no line end; blank lines at the very end are dropped); nullopt when the
// file cannot be opened.
std::optional<std::vector<std::string>> readImportLines(const std::string& path);

// The line loop every structure reader runs: each line in turn until the
// first fault, which keeps the number of the line it was found on; a value
// too large for its store refuses the file instead of ending the program.
class StructureLineReader {
public:
    explicit StructureLineReader(std::string name) : name_(std::move(name)) {}
    virtual ~StructureLineReader() = default;

    StructureImport run(const std::vector<std::string>& lines);

protected:
    virtual void readLine(const std::string& line) = 0;
    // After the last line, when no fault has been found.
    virtual void endOfFile() {}
    int lineNumber() const { return line_; }
    // The first fault stands; later ones are dropped.
    void fail(std::string reason);
    void failAt(int line, std::string reason);

    StructureImport out_;

private:
    std::string name_;
    int line_ = 0;
};

// Reads the file's lines and gives them to a reader; a file that cannot be
// opened is a fault of its own.
using ImportLinesReader = StructureImport (*)(const std::vector<std::string>& lines, const std::string& name);
StructureImport importFromFile(const std::string& path, ImportLinesReader reader);

}  // namespace qx
