/*
 * Checks a crystal before it is stored or saved, in a fixed order, and returns the text of the
 * first fault, or an empty string. The order is: negative cell values, the metric of a complete
 * cell (computed on a copy of the model), the header of the space group's operator file, and the
 * expansion of the sites with that file. crystalSaveFault first turns the content into file text
 * and parses it back, so the same parse checks a load uses apply too.
 */
#include "file_formats/crystal_file_check.h"

#include <array>
#include <utility>

#include "crystal/cell_calc.h"
#include "crystal/number_text.h"
#include "crystal/space_group_file.h"
#include "crystal/unit_cell.h"

namespace qx {

std::string crystalFileFault(const CrystalFileData& d, const CrystalModel& model, const std::string& currentSgFile,
                             const std::string& documentsRoot) {
    const CrystalCellRecord& c = d.cell;
    const std::array<std::pair<const char*, Real>, 6> values = {{{"cell length a", c.a},
                                                                 {"cell length b", c.b},
                                                                 {"cell length c", c.c},
                                                                 {"cell angle alpha", c.alpha},
                                                                 {"cell angle beta", c.beta},
                                                                 {"cell angle gamma", c.gamma}}};
    // 0 stands for a value not yet entered (it withholds the metric); below 0 nothing is meant.
    bool complete = true;
    // A negative value returns at once. A zero only marks the cell as incomplete, which skips the
    // metric check: with alpha 0 and the rest set, cellFault is never called.
    for (const auto& [name, v] : values) {
        if (v < 0) return std::string("the ") + name + " " + plainText(v) + " is below 0";
        if (v == 0) complete = false;
    }
    if (complete) {
        // The copy keeps the caller's model unchanged while cellFault judges the new cell.
        CrystalModel cell = model;
        cell.At = c.a;
        cell.Bt = c.b;
        cell.Ct = c.c;
        cell.Alphat = c.alpha;
        cell.Betat = c.beta;
        cell.Gammat = c.gamma;
        const std::string fault = cellFault(cell);
        if (!fault.empty()) return "the cell " + plainText(c.a) + ", " + plainText(c.b) + ", " + plainText(c.c) +
                                   ", " + plainText(c.alpha) + ", " + plainText(c.beta) + ", " +
                                   plainText(c.gamma) + " gives no metric (" + fault + ")";
    }

    std::string sgFile = currentSgFile;
    // A group outside 1..299 keeps currentSgFile. Inside that range, the file path is built from
    // the number and its header must read, or its LimitError becomes the returned fault.
    if (c.sg >= 1 && c.sg <= 299) {
        sgFile = spaceGroupFilePath(kSpaceGroupBoxPrefix, c.sg);
        try {
            readSpaceGroupHeader(sgFile, documentsRoot);
        } catch (const LimitError& e) {
            return "space group " + plainText(c.sg) + " cannot be used: " + e.what();
        }
    }

    if (d.natom > 0) {
        try {
            // This uses the group file chosen above, so sites of a group number outside the range
            // expand with the current file.
            AtomCcalc(d.sites, sgFile, c.axisSet, documentsRoot);
        } catch (const LimitError& e) {
            return "the " + plainText(d.natom) + " sites cannot be expanded into the unit cell of space group " +
                   plainText(c.sg) + ": " + e.what();
        }
    }
    return "";
}

std::string crystalSaveFault(const CrystalFileContent& content, const CrystalModel& model,
                             const std::string& currentSgFile, const std::string& documentsRoot) {
    // The file name and line go only into read.error, which is dropped here. Only the bare fault
    // text is returned.
    const CrystalFileReadResult read = readCrystalFileText(crystalFileText(content), "being saved");
    if (!read.ok()) return read.fault;
    return crystalFileFault(*read.data, model, currentSgFile, documentsRoot);
}

}  // namespace qx
