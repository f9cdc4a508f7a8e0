// libFuzzer harness for the correction file reader of the analysis window:
// any bytes either give 512 shifts in 0..511, which then straighten a
// picture, or a LimitError with a message.  Build and run with
// tools/fuzz/run_correction_fuzz.sh (clang, ASan and UBSan).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "analysis/correction_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    qx::CorrectionShifts shifts;
    try {
        shifts = qx::parseCorrectionText(text, "fuzz");
    } catch (const qx::LimitError& e) {
        if (std::string(e.what()).empty()) std::abort();  // a refusal must say why
        return 0;
    }
    for (const qx::Int16 s : shifts)
        if (s < 0 || s > 511) std::abort();  // the reader lets no bad shift through
    static qx::PixelGrid grid(qx::kPictureSize, qx::kPictureSize);
    qx::applyCorrection(grid, shifts);
    return 0;
}
