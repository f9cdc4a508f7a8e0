/*
 * Holds the shared steps of importing a crystal structure from a text file: reading its lines,
 * checking numbers, and merging the read atom sites with the ones already held.
 * StructureLineReader::run feeds each line to readLine, keeps the first fault with the file name
 * and line number, and stops there. finishImport then turns a file that yielded nothing into a
 * fault and clears everything read once there is a fault, so an import brings either its whole
 * result or none of it.
 */
#include "app/structure_import.h"

#include "crystal/number_text.h"
#include "crystal/record_file.h"
#include "crystal/space_group_file.h"

namespace qx {

std::ostream& operator<<(std::ostream& os, const BoxWrite& w) {
    // A write of "5.43" to box 3 prints as Text3="5.43".
    return os << "Text" << w.box << "=\"" << w.text << '"';
}

std::string ImportFault::message() const {
    std::string m = file;
    if (line > 0) m += ", line " + std::to_string(line);
    return m + ": " + reason;
}

std::optional<Real> importNumber(const std::string& token) {
    const std::optional<double> v = strictNumber(token);
    if (!v) return std::nullopt;
    return Real(*v);
}

std::optional<std::string> groupNumberFault(const std::string& token) {
    const std::optional<double> v = strictNumber(token);
    if (!v) return "the space-group number \"" + token + "\" is not a number";
    // A group outside the table would leave the previous group in use for
    // the imported sites.
    const double sg = halfEven(*v);
    if (!(sg >= 1 && sg <= kSpaceGroupCount))
        return "the space-group number " + token + " is not between 1 and " + std::to_string(kSpaceGroupCount);
    return std::nullopt;
}

AtomSites mergeImportedSites(const AtomSites& previous, const std::vector<ImportedSite>& sites) {
    AtomSites table;
    table.reserve(sites.size());
    for (std::size_t i = 0; i < sites.size(); ++i) {
        const ImportedSite& s = sites[i];
        AtomSite site;
        site.name = s.name;
        site.elem = s.elem;
        site.occ = s.occ;
        site.xyz = s.xyz;
        // A site without its own B takes the B of the previous site at the same index; past the
        // end of the previous table it keeps the B AtomSite starts with.
        if (s.b)
            site.b = *s.b;
        else if (i < previous.size())
            site.b = previous[i].b;
        table.push_back(site);
    }
    return table;
}

StructureImport finishImport(StructureImport read, const std::string& name) {
    if (!read.fault && read.boxWrites.empty() && read.sites.empty())
        read.fault = ImportFault{name, 0, "no cell, space-group number or atom site was found in the file"};
    if (read.fault) {
        read.boxWrites.clear();
        read.sites.clear();
    }
    return read;
}

StructureImport StructureLineReader::run(const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size() && !out_.fault; ++i) {
        line_ = static_cast<int>(i) + 1;
        try {
            readLine(lines[i]);
        } catch (const LimitError& e) {
            fail(e.what());
        }
    }
    return finishImport(std::move(out_), name_);
}

void StructureLineReader::fail(std::string reason) {
    // Only the first fault is kept, so its line number is the one reported.
    if (!out_.fault) out_.fault = ImportFault{name_, line_, std::move(reason)};
}

std::optional<std::vector<std::string>> readImportLines(const std::string& path) {
    try {
        RecordReader file = RecordReader::open(path);
        std::vector<std::string> lines;
        while (!file.atEnd()) lines.push_back(file.readLine());
        return lines;
    } catch (const LimitError&) {
        // A file that cannot be opened or breaks a limit while read gives no lines, and
        // importFromFile reports both as "cannot be opened".
        return std::nullopt;
    }
}

StructureImport importFromFile(const std::string& path, ImportLinesReader reader) {
    const auto lines = readImportLines(path);
    if (!lines) {
        StructureImport out;
        out.fault = ImportFault{path, 0, "the file cannot be opened"};
        return out;
    }
    return reader(*lines, path);
}

}  // namespace qx
