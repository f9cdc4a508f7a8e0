// The 250 operator files "No001.dat" ... "No250.dat".  Groups 1-230 are the
// standard settings (unique axis b, hexagonal axes for R, origin choice 1
// where a group has two); 231-250 are origin choice 2 of twenty groups.

#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>

#include <gemmi/symmetry.hpp>

#include "generated_files.h"
#include "record_text.h"

namespace qxgen {
namespace {

// Files 231 ... 250 in this order hold origin choice 2 of these groups.
constexpr std::array<int, 20> kOriginChoice2 = {59,  68,  70,  85,  86,  88,  125, 129, 130, 133,
                                                137, 138, 141, 142, 201, 203, 222, 224, 227, 228};

const char* crystalSystem(int number) {
    if (number <= 2) return "TRICLINIC";
    if (number <= 15) return "MONO";
    if (number <= 74) return "ORTHO";
    if (number <= 142) return "TETRA";
    if (number <= 167) return "TRIGO";
    if (number <= 194) return "HEXA";
    return "CUBIC";
}

const gemmi::SpaceGroup& settingOf(int number, char originChoice) {
    for (const gemmi::SpaceGroup& sg : gemmi::spacegroup_tables::main)
        if (sg.number == number && sg.ext == originChoice && sg.qualifier[0] == '\0') return sg;
    throw std::runtime_error("no origin choice " + std::string(1, originChoice) + " of group " +
                             std::to_string(number));
}

// Short Hermann-Mauguin symbol without blanks, lattice letter first: the
// monoclinic "P 1 21/c 1" becomes "P21/c", "R 3" on hexagonal axes "R3".
std::string shortSymbol(const gemmi::SpaceGroup& sg) {
    std::string hm = sg.hm;
    std::string out;
    if (sg.number >= 3 && sg.number <= 15) {
        out = sg.short_name();
    } else {
        for (char ch : hm)
            if (ch != ' ') out += ch;
    }
    if (out.empty() || std::string("PABCIFR").find(out[0]) == std::string::npos)
        throw std::runtime_error("unexpected symbol " + out);
    return out;
}

std::string operatorFile(const gemmi::SpaceGroup& sg, const std::string& symbol) {
    const gemmi::GroupOps ops = sg.operations();
    std::string text = recordLine({recordString(crystalSystem(sg.number))});
    text += recordLine({recordString(symbol)});
    text += recordLine({recordNumber(ops.order())});
    // Each centring translation in turn, with every operator of the point
    // set; the identity comes first.
    for (const gemmi::Op::Tran& centring : ops.cen_ops) {
        for (const gemmi::Op& so : ops.sym_ops) {
            const gemmi::Op op = so.add_centering(centring);
            std::vector<std::string> items;
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) {
                    if (op.rot[r][c] % gemmi::Op::DEN != 0)
                        throw std::runtime_error("non-integer rotation in " + symbol);
                    items.push_back(recordNumber(op.rot[r][c] / gemmi::Op::DEN));
                }
            for (int r = 0; r < 3; ++r)
                items.push_back(recordNumber(static_cast<double>(op.tran[r]) / gemmi::Op::DEN));
            text += recordLine(items);
        }
    }
    return text;
}

std::string fileName(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "Quolix/SpaceGr/No%03d.dat", number);
    return name;
}

}  // namespace

void addSpaceGroupFiles(FileSet& files) {
    for (int n = 1; n <= 230; ++n) {
        const gemmi::SpaceGroup* sg = gemmi::find_spacegroup_by_number(n);
        if (!sg || sg->number != n) throw std::runtime_error("no standard setting of group " + std::to_string(n));
        // The standard entry of a two-origin group is origin choice 1.
        if (sg->ext == '2') throw std::runtime_error("unexpected origin choice 2 for group " + std::to_string(n));
        files[fileName(n)] = operatorFile(*sg, shortSymbol(*sg));
    }
    for (std::size_t i = 0; i < kOriginChoice2.size(); ++i) {
        const gemmi::SpaceGroup& sg = settingOf(kOriginChoice2[i], '2');
        files[fileName(231 + static_cast<int>(i))] = operatorFile(sg, shortSymbol(sg) + ":2");
    }
}

}  // namespace qxgen
