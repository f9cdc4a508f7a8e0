// libFuzzer target: any bytes as a CIF file and as an "icsd.txt" export, read
// line by line and checked against the program's group files as an import
// is (group choice, cell, unit-cell expansion).  Run by tools/fuzz/run_import_fuzz.sh.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "imports/cif_import.h"
#include "imports/icsd_import.h"
#include "crystal/record_file.h"

namespace {

std::vector<std::string> linesOf(const std::uint8_t* data, std::size_t size) {
    qx::RecordReader reader =
        qx::RecordReader::fromText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.cif");
    std::vector<std::string> lines;
    while (!reader.atEnd()) lines.push_back(reader.readLine());
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 64 * 1024) return 0;
    const std::vector<std::string> lines = linesOf(data, size);
    const qx::ImportTarget target{QUOLIX_DATA_DIR, "abc"};
    for (auto reader : {qx::importCifLines, qx::importIcsdLines}) {
        const qx::StructureImport read = reader(lines, "fuzz");
        const qx::StructureImport checked = qx::checkImport(read, target);
        // A refused file hands nothing on; an accepted one names its group.
        if (!checked.ok() && (!checked.sites.empty() || !checked.boxWrites.empty())) __builtin_trap();
        if (checked.ok() && !read.sites.empty() && (checked.group < 1 || checked.group > 250)) __builtin_trap();
    }
    return 0;
}
