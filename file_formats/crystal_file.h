#pragma once
// The crystal data file: the cell record (a, b, c, alpha, beta, gamma, lattice
// letter, space-group number, axis setting), the site count, then either the
// atom sites or the JCPDS card lines.  Reading parses the whole file into a
// CrystalFileData and checks it before anyone stores a value, so a bad file
// changes nothing; writing saves the crystal as it is held in memory.

#include <optional>
#include <string>

#include "crystal/crystal_tables.h"
#include "crystal/numbers.h"

namespace qx {

// Record 1 of the file.
struct CrystalCellRecord {
    Real a, b, c;              // At, Bt, Ct (angstrom)
    Real alpha, beta, gamma;   // Alphat, Betat, Gammat (degrees)
    std::string lattice;       // Lt
    Int16 sg;                  // Sg
    std::string axisSet;       // AxisSet
};

// A crystal as the file holds it.
struct CrystalFileData {
    CrystalCellRecord cell;
    // The site count as read: -1 when the file ends after the cell record; any
    // other negative count (older layout) means no sites and no lines either.
    Int16 natom = -1;
    AtomSites sites;                    // natom entries when natom > 0
    // Set only when natom is 0: the card lines that replace the crystal's
    // lines (empty when the file ends where the count would stand).  A crystal
    // with sites keeps its lines, so they are absent then.
    std::optional<JcpdsLines> jcpds;
    // The JCPDS line count as the file gives it when natom is 0 (0 when the
    // file ends where it would stand); a count below 0 reads no lines.
    Int16 njcpds = 0;
    // No item after the cell record (natom is -1 then).  Differs from a file
    // whose count is -1: the crystal select skips its titles only here.
    bool cellOnly = false;
};

// Outcome of reading: the data, or a message naming the file, the line and
// the fault (nothing read is kept then).
struct CrystalFileReadResult {
    std::optional<CrystalFileData> data;
    std::string error;
    std::string fault;  // the fault alone, without the file and the line
    bool ok() const { return data.has_value(); }
};

// Reads and checks the file at a local path: besides the kinds and counts
// of its items, a space-group number from 1 to 250, an axis setting of the
// program, cell angles above 0 and below 180 (0: not entered yet) and site
// occupancies and B in their ranges (crystal/site_values.h).
CrystalFileReadResult readCrystalFile(const std::string& path);
// The same on a text already in memory; `name` stands for the file in messages.
CrystalFileReadResult readCrystalFileText(const std::string& text, const std::string& name);

// What a save writes: the model's cell record and site count (a count below -1,
// kept from an older-layout file, is written as -1), the sites when the count
// is at least 1, else the card lines when there are any.
struct CrystalFileContent {
    const CrystalCellRecord& cell;
    Int16 natom;
    const AtomSites& sites;   // the first natom sites are written when natom >= 1
    const JcpdsLines& jcpds;  // written when natom <= 0
};

// The file's text, record by record, each line ending in CR LF.
std::string crystalFileText(const CrystalFileContent& content);
// Creates (or replaces) the file; LimitError naming the file when it cannot be written.
void writeCrystalFile(const std::string& path, const CrystalFileContent& content);

}  // namespace qx
