#pragma once
// The checks a crystal read from a file passes before any value of it is
// stored: the metric of its cell, its space group's file and the expansion
// of its sites into the unit cell, each computed on a temporary copy.  A
// crystal data file is stored value by value into the window's boxes, so a
// fault found partway would leave a mix of two crystals.

#include <string>

#include "file_formats/crystal_file.h"
#include "crystal/crystal_model.h"

namespace qx {

// What is wrong with storing `data` over `model` ("" when nothing is).
// `currentSgFile` is the group file in use, which a group number outside
// 1..299 keeps.
std::string crystalFileFault(const CrystalFileData& data, const CrystalModel& model,
                             const std::string& currentSgFile, const std::string& documentsRoot);

// What keeps a crystal from being saved ("" when nothing does): the text a
// save would write goes through both checks a load applies, so no crystal is
// saved that could not be loaded back.
std::string crystalSaveFault(const CrystalFileContent& content, const CrystalModel& model,
                             const std::string& currentSgFile, const std::string& documentsRoot);

}  // namespace qx
