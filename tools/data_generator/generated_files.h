#pragma once
// The data files that come with the program, by path below data/ (which
// mirrors the documents root: "Quolix/SpaceGr/No001.dat" ...), with their
// full text.

#include <map>
#include <string>

namespace qxgen {

using FileSet = std::map<std::string, std::string>;

void addSpaceGroupFiles(FileSet& files);
// atomsf: the coefficient table of Debian's libccp4-data, read for the ions.
void addScatteringFiles(FileSet& files, const std::string& atomsfPath);
void addCameraFile(FileSet& files);
void addCorrectionFile(FileSet& files);
void addSampleCrystals(FileSet& files);

}  // namespace qxgen
