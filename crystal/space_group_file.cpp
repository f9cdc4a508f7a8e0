/*
 * Builds space-group file paths and reads them with RecordReader. The header reader takes only the
 * crystal system and symbol, while the full reader also reads the counted operators. SpaceGrLoad
 * collects the symbol of every group file into a list.
 */
#include "crystal/space_group_file.h"

#include "crystal/doc_paths.h"
#include "crystal/record_file.h"

namespace qx {

std::string spaceGroupFilePath(std::string_view prefix, int number) {
    // Padding with "000" and keeping the last three characters gives "005" for 5 and "123" for
    // 123; a number above 999 keeps only its last three digits.
    const std::string digits = "000" + std::to_string(number);
    return std::string(prefix) + digits.substr(digits.size() - 3) + ".dat";
}

namespace {

RecordReader openOperatorFile(const std::string& sgFile, const std::string& documentsRoot) {
    if (sgFile.empty()) throw LimitError("No space group has been chosen: there is no operator file to read");
    return RecordReader::open(mapPath(sgFile, documentsRoot));
}

}  // namespace

SpaceGroupFile readSpaceGroupHeader(const std::string& sgFile, const std::string& documentsRoot) {
    RecordReader in = openOperatorFile(sgFile, documentsRoot);
    SpaceGroupFile f;
    f.CrystalSystem = in.readString();
    f.SgSymbol = in.readString();
    return f;
}

SpaceGroupFile readSpaceGroupFile(const std::string& sgFile, const std::string& documentsRoot) {
    RecordReader in = openOperatorFile(sgFile, documentsRoot);
    SpaceGroupFile f;
    f.CrystalSystem = in.readString();
    f.SgSymbol = in.readString();
    // The count is checked before the resize, so a corrupt count never allocates or reads more
    // than 1000 operators.
    const int nop = in.readInt16();
    if (nop < 0 || nop > kMaxOperators)
        throw LimitError(sgFile + ": line " + std::to_string(in.line()) + ": " + std::to_string(nop) +
                         " operators; a space group has 0 to " + std::to_string(kMaxOperators));
    f.operators.resize(nop);
    // Each operator takes twelve reads: nine matrix values row by row, then three translation
    // values.
    for (SymmetryOperator& op : f.operators) {
        for (auto& row : op.m)
            for (Real& v : row) v = in.readReal();
        for (Real& v : op.t) v = in.readReal();
    }
    return f;
}

std::vector<std::string> SpaceGrLoad(const std::string& documentsRoot) {
    std::vector<std::string> names(kSpaceGroupNameEntries);
    // Entry 0 and entries 251..300 stay empty; each header read opens one file, so the first
    // unreadable file raises and the partial list is discarded.
    for (int i = 1; i <= kSpaceGroupCount; ++i)
        names[i] = readSpaceGroupHeader(spaceGroupFilePath(kSpaceGroupListPrefix, i), documentsRoot).SgSymbol;
    return names;
}

}  // namespace qx
