// libFuzzer harness for the pattern image reader of the analysis window and
// the corrector: any bytes either give a 512 x 512 image or a LimitError with
// a message.  Build and run with tools/fuzz/run_pattern_image_fuzz.sh (clang,
// ASan and UBSan on our code; Qt's image reader itself is not instrumented).

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "crystal/numbers.h"
#include "platform/pattern_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The reader takes a path, as the file dialog gives one.
    static const std::string path = "/tmp/quolix_pattern_fuzz_" + std::to_string(getpid()) + ".bmp";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        const QImage image = qx::ui::readPatternImage(path);
        if (image.width() != 512 || image.height() != 512) std::abort();  // no other size gets through
    } catch (const qx::LimitError& e) {
        if (std::string(e.what()).empty()) std::abort();  // a refusal must say why
    }
    return 0;
}
