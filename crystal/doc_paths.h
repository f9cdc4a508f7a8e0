#pragma once
// The program's fixed paths are Windows paths under "C:\My Documents".  They
// map to a documents root on this machine; a name that does not exist with
// its exact letter case is found case-insensitively, one component at a time.

#include <string>
#include <string_view>

namespace qx {

// The documents root: $QUOLIX_DOCUMENTS when set, else ~/Documents.
std::string defaultDocumentsRoot();

// "C:\My Documents\Quolix\Asf\ASF-X.csv" -> "<root>/Quolix/Asf/ASF-X.csv",
// matching existing components case-insensitively.  Paths that do not start
// with the documents prefix only get their backslashes turned into slashes.
std::string mapPath(std::string_view windowsPath, const std::string& documentsRoot);

// True when two paths on this machine name one file (through a link, "..",
// or another spelling of the folder); false when either is empty.
bool sameFile(const std::string& a, const std::string& b);

}  // namespace qx
