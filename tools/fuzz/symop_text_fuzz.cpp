// libFuzzer target: any bytes as symmetry-operator texts, one per line, read
// and closed into a group as an import does.  Run by tools/fuzz/run_import_fuzz.sh.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "imports/symop_text.h"
#include "crystal/space_group_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<qx::ExactOperator> ops;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (const auto op = qx::parseOperatorText(text.substr(start, end - start))) {
            // Translations are kept in 24ths, modulo 1.
            for (int t : op->t)
                if (t < 0 || t >= 24) __builtin_trap();
            ops.push_back(*op);
        }
        start = end + 1;
    }
    if (const auto group = qx::generatedGroup(ops, qx::kMaxOperators)) {
        if (group->size() > static_cast<std::size_t>(qx::kMaxOperators)) __builtin_trap();
    }
    return 0;
}
