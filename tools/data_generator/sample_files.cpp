// The default camera parameter file and the sample crystal data files.
// Cell constants and positions are published room-temperature values;
// data/README.md names them.

#include <stdexcept>
#include <string>
#include <vector>

#include <gemmi/symmetry.hpp>

#include "generated_files.h"
#include "record_text.h"

namespace qxgen {
namespace {

constexpr double kThird = 1.0 / 3.0;

struct Site {
    const char* label;
    const char* element;
    double occupancy, x, y, z, b;
};

struct CardLine {
    int h, k, l;
    double intensity;
};

struct Crystal {
    const char* file;
    double a, b, c, alpha, beta, gamma;
    int group;
    std::vector<Site> sites;
    std::vector<CardLine> lines;  // used when there are no sites
};

const std::vector<Crystal>& samples() {
    static const std::vector<Crystal> list = {
        {"Si", 5.4309, 5.4309, 5.4309, 90, 90, 90, 227, {{"Si1", "Si", 1, 0, 0, 0, 0.46}}, {}},
        {"Cu", 3.6149, 3.6149, 3.6149, 90, 90, 90, 225, {{"Cu1", "Cu", 1, 0, 0, 0, 0.55}}, {}},
        {"alpha-Fe", 2.8665, 2.8665, 2.8665, 90, 90, 90, 229, {{"Fe1", "Fe", 1, 0, 0, 0, 0.35}}, {}},
        {"NaCl", 5.6402, 5.6402, 5.6402, 90, 90, 90, 225,
         {{"Na1", "Na", 1, 0, 0, 0, 1.6}, {"Cl1", "Cl", 1, 0.5, 0.5, 0.5, 1.2}}, {}},
        {"Mg", 3.2094, 3.2094, 5.2108, 90, 90, 120, 194, {{"Mg1", "Mg", 1, kThird, 2 * kThird, 0.25, 1.1}}, {}},
        {"alpha-Al2O3", 4.7602, 4.7602, 12.9933, 90, 90, 120, 167,
         {{"Al1", "Al", 1, 0, 0, 0.35216, 0.19}, {"O1", "O", 1, 0.30624, 0, 0.25, 0.26}}, {}},
        {"TiO2-rutile", 4.5937, 4.5937, 2.9587, 90, 90, 90, 136,
         {{"Ti1", "Ti", 1, 0, 0, 0, 0.42}, {"O1", "O", 1, 0.30479, 0.30479, 0, 0.60}}, {}},
        // Aluminium by its powder card lines (h k l, I/Io) instead of atoms.
        {"Al-JCPDS", 4.0494, 4.0494, 4.0494, 90, 90, 90, 225, {},
         {{1, 1, 1, 100}, {2, 0, 0, 47}, {2, 2, 0, 22}, {3, 1, 1, 24}, {2, 2, 2, 7},
          {4, 0, 0, 2}, {3, 3, 1, 8}, {4, 2, 0, 8}, {4, 2, 2, 8}}},
    };
    return list;
}

// The lattice letter: the first letter of the group's symbol (standard
// setting, so hexagonal axes give "R").
std::string latticeLetter(int group) {
    const gemmi::SpaceGroup* sg = gemmi::find_spacegroup_by_number(group);
    if (!sg) throw std::runtime_error("no space group " + std::to_string(group));
    return std::string(1, sg->hm[0]);
}

std::string crystalFile(const Crystal& x) {
    std::string text = recordLine({recordNumber(x.a), recordNumber(x.b), recordNumber(x.c),
                                   recordNumber(x.alpha), recordNumber(x.beta), recordNumber(x.gamma),
                                   recordString(latticeLetter(x.group)), recordNumber(x.group),
                                   recordString("abc")});
    text += recordLine({recordNumber(static_cast<int>(x.sites.size()))});
    for (const Site& s : x.sites)
        text += recordLine({recordString(s.label), recordString(s.element), recordNumber(s.occupancy),
                            recordNumber(s.x), recordNumber(s.y), recordNumber(s.z), recordNumber(s.b)});
    if (x.sites.empty() && !x.lines.empty()) {
        text += recordLine({recordNumber(static_cast<int>(x.lines.size()))});
        for (const CardLine& l : x.lines)
            text += recordLine({recordNumber(double(l.h)), recordNumber(double(l.k)), recordNumber(double(l.l)),
                                recordNumber(l.intensity)});
    }
    return text;
}

}  // namespace

void addCameraFile(FileSet& files) {
    // Acquisition half-angle 35 degrees, pattern centre on the picture centre,
    // a 40 mm wide picture, square pixels, and the normal of a specimen
    // tilted 70 degrees meeting the screen 20 degrees above the pattern centre.
    files["Quolix/Camera_Parameters_New"] = recordLine({recordNumber(35.0), recordNumber(0.0), recordNumber(0.0),
                                                        recordNumber(40.0), recordNumber(1.0), recordNumber(20.0)});
}

void addCorrectionFile(FileSet& files) {
    // The analysis window's default correction: every picture row keeps its place.
    std::string text;
    for (int row = 0; row < 512; ++row) text += recordLine({recordNumber(row), recordNumber(0)});
    files["Quolix/Corrector_Standard"] = text;
}

void addSampleCrystals(FileSet& files) {
    for (const Crystal& x : samples()) files[std::string("QuolixDATA/") + x.file] = crystalFile(x);
}

}  // namespace qxgen
