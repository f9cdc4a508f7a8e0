/*
 * Takes a snapshot of the part of a crystal that a data file stores and compares two snapshots
 * field by field with exact equality, so a caller can tell whether saving would write a different
 * file. The snapshot keeps the sites only when the site count is positive. The comparison looks at
 * the card lines only when there are no sites.
 */
#include "file_formats/crystal_changes.h"

namespace qx {

namespace {
bool sameSite(const AtomSite& x, const AtomSite& y) {
    return x.name == y.name && x.elem == y.elem && x.occ == y.occ && x.xyz[0] == y.xyz[0] &&
           x.xyz[1] == y.xyz[1] && x.xyz[2] == y.xyz[2] && x.b == y.b;
}

bool sameLine(const JcpdsLine& x, const JcpdsLine& y) {
    return x.h == y.h && x.k == y.k && x.l == y.l && x.i == y.i;
}

// Two tables match only when they have the same number of rows and each pair matches in order. Two
// empty tables match.
template <class T, class Same>
bool sameRows(const std::vector<T>& x, const std::vector<T>& y, Same same) {
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (!same(x[i], y[i])) return false;
    return true;
}
}  // namespace

StoredCrystal storedCrystal(const CrystalModel& m, const std::string& axisSet, Int16 natom, const AtomSites& sites,
                            const JcpdsLines& jcpds) {
    StoredCrystal c{m.At, m.Bt, m.Ct, m.Alphat, m.Betat, m.Gammat, m.Sg, axisSet, natom, {}, jcpds};
    // Site rows held while the count is 0 or less are left out, so they can never make two
    // snapshots differ.
    if (natom > 0) c.sites = sites;
    return c;
}

bool sameStoredCrystal(const StoredCrystal& x, const StoredCrystal& y) {
    if (!(x.a == y.a && x.b == y.b && x.c == y.c && x.alpha == y.alpha && x.beta == y.beta &&
          x.gamma == y.gamma && x.sg == y.sg && x.axisSet == y.axisSet && x.natom == y.natom))
        return false;
    // The site counts were already found equal, so x.natom > 0 below means both crystals have
    // sites.
    if (!sameRows(x.sites, y.sites, sameSite)) return false;
    // Card lines count only for a crystal without sites: only then are they saved.
    return x.natom > 0 || sameRows(x.jcpds, y.jcpds, sameLine);
}

// The axis setting and the site rows are not looked at. Any count of 0 or less, -1 included,
// counts as no sites.
bool emptyCrystal(const StoredCrystal& c) {
    return c.a == 0 && c.b == 0 && c.c == 0 && c.alpha == 0 && c.beta == 0 && c.gamma == 0 && c.sg == 0 &&
           c.natom <= 0 && c.jcpds.empty();
}

}  // namespace qx
