#pragma once
// What a crystal data file stores of the crystal (cell, group, axis
// setting, sites or card lines), kept as it was last loaded or saved, so
// that every road that would throw the crystal away can tell whether it
// changed since and ask first.

#include <string>

#include "crystal/crystal_model.h"
#include "crystal/crystal_tables.h"

namespace qx {

struct StoredCrystal {
    Real a, b, c, alpha, beta, gamma;
    Int16 sg;
    std::string axisSet;
    Int16 natom;
    AtomSites sites;   // natom entries when natom > 0
    JcpdsLines jcpds;  // the card lines, which a file stores only when natom <= 0
};

// The stored part of a crystal held in memory.
StoredCrystal storedCrystal(const CrystalModel& model, const std::string& axisSet, Int16 natom,
                            const AtomSites& sites, const JcpdsLines& jcpds);

// True when a save would write the same file for both.
bool sameStoredCrystal(const StoredCrystal& x, const StoredCrystal& y);

// Nothing typed or read yet: no cell, no group, no sites, no card lines.
bool emptyCrystal(const StoredCrystal& c);

}  // namespace qx
