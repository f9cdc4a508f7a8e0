// CIF files in the shapes that databases, refinement programs, materials
// libraries and structure viewers write, imported all the way to the unit
// cell.  The atoms in the cell are counted twice: by the program's expansion
// and by one written here from each group's generators, so a wrong group, a
// wrong setting or a site read from the wrong column shows as a count that
// differs from the formula's.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "imports/cif_import.h"
#include "crystal/unit_cell.h"
#include "tests/imports/import_test_support.h"
#include "tests/support/temp_documents.h"

namespace qx {
namespace {

// ---- An expansion of its own ---------------------------------------------------

struct Op {
    std::array<std::array<int, 3>, 3> r{};
    std::array<double, 3> t{};
};

double mod1(double v) {
    v -= std::floor(v);
    return v > 1 - 1e-6 ? 0 : v;
}

// "-x+y+1/2" as a row of the rotation and a translation.
void readComponent(const std::string& s, std::array<int, 3>& row, double& t) {
    int sign = 1;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '+' || c == '-') {
            sign = c == '-' ? -1 : 1;
        } else if (c >= 'x' && c <= 'z') {
            row[c - 'x'] += sign;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            std::size_t used = 0;
            double v = std::stod(s.substr(i), &used);
            i += used;
            if (i < s.size() && s[i] == '/') {
                std::size_t d = 0;
                v /= std::stod(s.substr(i + 1), &d);
                i += d;
            }
            t += sign * v;
            --i;
        }
    }
}

Op opOf(const std::string& text) {
    Op op;
    std::istringstream in(text);
    std::string part;
    for (int c = 0; c < 3 && std::getline(in, part, ','); ++c) readComponent(part, op.r[c], op.t[c]);
    return op;
}

bool same(const Op& a, const Op& b) {
    if (a.r != b.r) return false;
    for (int c = 0; c < 3; ++c) {
        const double d = std::fabs(mod1(a.t[c]) - mod1(b.t[c]));
        if (d > 1e-6 && d < 1 - 1e-6) return false;
    }
    return true;
}

Op times(const Op& a, const Op& b) {
    Op p;
    for (int i = 0; i < 3; ++i) {
        p.t[i] = a.t[i];
        for (int k = 0; k < 3; ++k) {
            for (int j = 0; j < 3; ++j) p.r[i][k] += a.r[i][j] * b.r[j][k];
            p.t[i] += a.r[i][k] * b.t[k];
        }
        p.t[i] = mod1(p.t[i]);
    }
    return p;
}

std::vector<Op> groupOf(const std::vector<std::string>& generators) {
    std::vector<Op> group{opOf("x,y,z")};
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = 0; i < group.size(); ++i)
            for (const std::string& g : generators) {
                const Op p = times(group[i], opOf(g));
                bool known = false;
                for (const Op& q : group) known = known || same(p, q);
                if (!known) {
                    group.push_back(p);
                    grew = true;
                }
            }
    }
    return group;
}

// Atoms per element: each site's images, a position counted once.
std::map<std::string, int> expandHere(const std::vector<ImportedSite>& sites, const std::vector<Op>& group) {
    std::map<std::string, int> n;
    for (const ImportedSite& s : sites) {
        std::vector<std::array<double, 3>> images;
        for (const Op& op : group) {
            std::array<double, 3> p{};
            for (int i = 0; i < 3; ++i) {
                double v = op.t[i];
                for (int k = 0; k < 3; ++k) v += op.r[i][k] * static_cast<double>(s.xyz[k]);
                p[i] = mod1(v);
            }
            bool known = false;
            for (const auto& q : images) {
                bool close = true;
                for (int i = 0; i < 3; ++i) {
                    const double d = std::fabs(p[i] - q[i]);
                    close = close && (d < 1e-3 || d > 1 - 1e-3);
                }
                known = known || close;
            }
            if (!known) images.push_back(p);
        }
        n[s.elem] += static_cast<int>(images.size());
    }
    return n;
}

// ---- Whole files -----------------------------------------------------------------

struct SourceCase {
    const char* file;
    int group;
    std::array<const char*, 6> cell;       // the texts of the cell boxes
    std::vector<std::string> generators;   // of the file's setting
    std::map<std::string, int> atoms;      // from the formula and Z
    test::SiteExpect site;                 // one site, as written
    std::size_t siteCount;
};

const std::vector<SourceCase>& sourceCases() {
    static const std::vector<SourceCase> cases{
        // Database file: uncertainties, quoted operators with ids, and text
        // fields whose lines look like data.  ZnO, Z = 2.
        {"cod_zno_wurtzite.cif", 186, {"3.2498", "3.2498", "5.2066", "90", "90", "120"},
         {"-y,x-y,z", "-x,-y,z+1/2", "-y,-x,z"}, {{"Zn", 2}, {"O", 2}},
         {"O", "O", 1, 0.33333, 0.66667, 0.38190, test::bOfU(0.0091)}, 2},
        // Database export, orthorhombic standard setting.  CaTiO3, Z = 4.
        {"icsd_catio3_pnma.cif", 62, {"5.4405", "7.6436", "5.3812", "90.", "90.", "90."},
         {"-x+1/2,-y,z+1/2", "-x,y+1/2,-z", "-x,-y,-z"}, {{"Ca", 4}, {"Ti", 4}, {"O", 12}},
         {"O2", "O", 1, 0.2897, 0.0373, 0.7108, 0.62}, 4},
        // Refinement program: riding hydrogens, calc flags, Uani, the aniso
        // loop after the sites, the instructions file in a text field.
        // Cu on an inversion centre, nine general sites.
        {"shelxl_p21c_riding_h.cif", 14, {"7.1234", "9.8765", "10.5432", "90", "101.234", "90"},
         {"-x,y+1/2,-z+1/2", "-x,-y,-z"}, {{"Cu", 2}, {"O", 8}, {"N", 4}, {"C", 8}, {"H", 16}},
         {"H1A", "H", 1, 0.6120, 0.2513, 0.5712, test::bOfU(0.023)}, 10},
        // Monoclinic, unique axis b, cell choice 1, C-centred: Na 4e, O 8f.
        {"olex2_c2c.cif", 15, {"9.8765", "8.7654", "10.1234", "90", "110.123", "90"},
         {"-x,y,-z+1/2", "-x,-y,-z", "x+1/2,y+1/2,z"}, {{"Na", 4}, {"O", 8}},
         {"Na1", "Na", 1, 0.5, 0.30123, 0.25, test::bOfU(0.0152)}, 2},
        // Materials library, symmetrized: hcp Mg, Z = 2.
        {"pymatgen_mg_symmetrized.cif", 194, {"3.20927000", "3.20927000", "5.21033000", "90.00000000",
                                              "90.00000000", "120.00000000"},
         {"-y,x-y,z", "-x,-y,z+1/2", "y,x,-z", "-x,-y,-z"}, {{"Mg", 2}},
         {"Mg0", "Mg", 1, 0.33333333, 0.66666667, 0.25, 0}, 1},
        // Materials library in P 1: every atom listed.
        {"pymatgen_zno_p1.cif", 1, {"3.28940000", "3.28940000", "5.30920000", "90.00000000", "90.00000000",
                                    "120.00000000"},
         {}, {{"Zn", 2}, {"O", 2}}, {"O3", "O", 1, 0.66666667, 0.33333333, 0.3819, 0}, 4},
        // Structure viewer, trigonal on hexagonal axes: Bi2Te3, Z = 3.
        {"vesta_bi2te3_hexagonal.cif", 166, {"4.386000", "4.386000", "30.497000", "90.000000", "90.000000",
                                             "120.000000"},
         {"-y,x-y,z", "-x,-y,-z", "y,x,-z", "x+2/3,y+1/3,z+1/3"}, {{"Bi", 6}, {"Te", 9}},
         {"Bi1", "Bi", 1, 0, 0, 0.4001, 0.56}, 3},
        // Refinement of two phases, the second without atoms: the crystal
        // is the phase whose block holds the sites.  Si 8a.
        {"rietveld_phases_and_pattern.cif", 227, {"5.43102", "5.43102", "5.43102", "90", "90", "90"},
         {"-x+1/4,-y+1/4,-z+1/4", "-x,-y+1/2,z+1/2", "-x+1/2,y+1/2,-z", "z,x,y", "y+3/4,x+1/4,-z+3/4",
          "x,y+1/2,z+1/2", "x+1/2,y,z+1/2"},
         {{"Si", 8}}, {"Si1", "Si", 1, 0, 0, 0, 0.47}, 1},
    };
    return cases;
}

class CifSources : public testing::Test {
protected:
    void SetUp() override { test::copyProgramData(docs.root()); }
    StructureImport import(const std::string& path) { return checkImport(importCif(path), {docs.root(), "abc"}); }
    std::map<std::string, int> programCounts(const StructureImport& r) {
        const AtomCcalcResult cell =
            AtomCcalc(importedSites(r.sites), spaceGroupFilePath(kSpaceGroupBoxPrefix, r.group), "abc", docs.root());
        std::map<std::string, int> n;
        for (const CellAtom& a : cell.cell) ++n[a.elem];
        return n;
    }
    void expectCrystal(const StructureImport& r, const SourceCase& c) {
        ASSERT_TRUE(r.ok()) << r.fault->message();
        EXPECT_EQ(r.group, c.group);
        std::array<std::string, 8> box;
        for (const BoxWrite& w : r.boxWrites) box[w.box] = w.text;
        for (int i = 0; i < 6; ++i) EXPECT_EQ(box[i + 1], c.cell[i]) << "Text" << i + 1;
        EXPECT_EQ(box[7], std::to_string(c.group));
        ASSERT_EQ(r.sites.size(), c.siteCount);
        const auto site = std::find_if(r.sites.begin(), r.sites.end(),
                                       [&](const ImportedSite& s) { return s.name == c.site.name; });
        ASSERT_NE(site, r.sites.end());
        test::expectSites({*site}, {c.site});
        EXPECT_EQ(expandHere(r.sites, groupOf(c.generators)), c.atoms);
        EXPECT_EQ(programCounts(r), c.atoms);
    }
    test::TempDocuments docs;
};

TEST_F(CifSources, EachSourceGivesItsCrystal) {
    for (const SourceCase& c : sourceCases()) {
        SCOPED_TRACE(c.file);
        expectCrystal(import(test::fixturePath(std::string("cif/") + c.file)), c);
    }
}

// ---- The same files as other systems and editors save them ------------------------

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string eachLine(const std::string& text, const std::function<std::string(const std::string&)>& f) {
    std::string out, line;
    std::istringstream in(text);
    while (std::getline(in, line)) out += f(line) + "\n";
    return out;
}

struct Saving {
    const char* name;
    std::function<std::string(const std::string&)> save;
};

TEST_F(CifSources, LineEndsTabsBlanksAndHeadersChangeNothing) {
    const Saving savings[] = {
        {"CR LF", [](const std::string& t) { return eachLine(t, [](const std::string& l) { return l + "\r"; }); }},
        {"CR only",
         [](const std::string& t) {
             std::string s = t;
             for (char& ch : s)
                 if (ch == '\n') ch = '\r';
             return s;
         }},
        {"tabs between items",
         [](const std::string& t) {
             return eachLine(t, [](const std::string& l) {
                 std::string s;
                 for (std::size_t i = 0; i < l.size(); ++i) {
                     // Runs of blanks outside quotes become one tab.
                     if (l[i] == ' ' && (i == 0 || l[i - 1] != ' ') && l.find('\'') == std::string::npos)
                         s += '\t';
                     else if (l[i] != ' ' || l.find('\'') != std::string::npos)
                         s += l[i];
                 }
                 return s;
             });
         }},
        {"trailing blanks", [](const std::string& t) { return eachLine(t, [](const std::string& l) { return l + "  \t "; }); }},
        {"byte order mark", [](const std::string& t) { return "\xEF\xBB\xBF" + t; }},
        {"CIF 2.0 header", [](const std::string& t) { return "#\\#CIF_2.0\n" + t; }},
        {"no line end at the end",
         [](const std::string& t) { return t.substr(0, t.find_last_not_of("\n") + 1); }},
    };
    for (const Saving& saving : savings) {
        for (const SourceCase& c : sourceCases()) {
            SCOPED_TRACE(std::string(saving.name) + ", " + c.file);
            const std::string path =
                docs.write("saved/" + std::string(c.file), saving.save(readText(test::fixturePath(std::string("cif/") + c.file))));
            expectCrystal(import(path), c);
        }
    }
}

}  // namespace
}  // namespace qx
