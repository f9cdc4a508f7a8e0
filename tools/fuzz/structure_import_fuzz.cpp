// libFuzzer entry for the structure imports: the input's lines go through the
// CIF, icsd.txt, atom table and MINCRYST readers.  A reader may refuse the
// text; it must not crash, read out of bounds or throw anything else.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/cif_import.h"
#include "app/grid_import.h"
#include "app/icsd_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    (void)qx::importCifLines(lines, "f");
    (void)qx::importIcsdLines(lines, "f");
    (void)qx::importAtomTableLines(lines, "f");
    (void)qx::importMincrystLines(lines, "f");
    return 0;
}
