#pragma once
// The data files that come with the program (space-group operator files,
// scattering-factor tables, the default camera parameter file and sample
// crystals) are built in as resources.  At start each one is copied to its
// place below the documents root where no file of that name exists yet; a
// file that is already there, edited by the user or not, is never touched.

#include <string>
#include <vector>

namespace qx {

struct BundledDataReport {
    std::vector<std::string> installed;  // paths written by this call
    std::vector<std::string> failed;     // paths that could not be written
};

// Copies every missing bundled file below documentsRoot ("<root>/Quolix/
// SpaceGr/No001.dat" ...).  A file that cannot be written is listed in
// `failed` and the others are still installed; nothing is thrown.
BundledDataReport installBundledData(const std::string& documentsRoot);

// The bundled files by their path below the documents root, "/"-separated.
std::vector<std::string> bundledDataFiles();

}  // namespace qx
