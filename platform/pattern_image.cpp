#include "platform/pattern_image.h"

#include <QFile>
#include <QImageReader>

#include <cstdint>
#include <cstdlib>
#include <optional>

#include "crystal/numbers.h"

namespace qx::ui {

namespace {

std::string sizeRefusal(const std::string& path, std::int64_t width, std::int64_t height) {
    return "The image " + path + " has " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels; a pattern image must have 512 x 512. Nothing was loaded.";
}

std::int64_t littleEndian(const QByteArray& b, int at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(b[at + i]);
    return bytes == 4 ? static_cast<std::int32_t>(v) : static_cast<std::int64_t>(v);
}

// Qt decodes some bitmaps without an error while leaving pixels it never got
// undefined (a picture that differs on every read): a compressed bitmap
// whose runs are cut short or wrong, and any bitmap whose pixel block does
// not lie whole between its stated offset and the end of the file (cut
// short, or starting inside the header, masks or colour table).  Pattern
// images are plain bitmaps, so both are refused, as is a header that claims
// more pixels than a pattern image has.  Returns the fault, or
// nothing for a sound bitmap and for a file that is no bitmap at all (the
// image reader judges that alone).
std::optional<std::string> bitmapLayoutFault(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray h = file.read(14 + 40);
    if (h.size() < 14 + 12 || h[0] != 'B' || h[1] != 'M') return std::nullopt;
    const std::int64_t fileSize = file.size();
    const std::int64_t headerSize = static_cast<std::uint32_t>(littleEndian(h, 14, 4));
    const std::int64_t offset = static_cast<std::uint32_t>(littleEndian(h, 10, 4));
    const std::string refused = "The file " + path + " ";
    const std::string nothingLoaded = " Nothing was loaded.";

    std::int64_t width = 0, height = 0, bits = 0, compression = 0, colours = 0, entryBytes = 4, maskBytes = 0;
    if (headerSize == 12) {  // the oldest bitmap header: 16-bit sizes, 3-byte colour entries
        width = littleEndian(h, 18, 2);
        height = littleEndian(h, 20, 2);
        bits = littleEndian(h, 24, 2);
        entryBytes = 3;
    } else if (headerSize >= 40 && h.size() >= 54) {
        width = std::abs(littleEndian(h, 18, 4));
        height = std::abs(littleEndian(h, 22, 4));
        bits = littleEndian(h, 28, 2);
        compression = littleEndian(h, 30, 4);
        colours = static_cast<std::uint32_t>(littleEndian(h, 46, 4));
        // With the short header the colour masks follow it; the longer ones hold them.
        if (headerSize == 40 && compression == 3) maskBytes = 12;
        if (headerSize == 40 && compression == 6) maskBytes = 16;
    } else {
        return std::nullopt;
    }
    // Bounded before they are multiplied: a header may claim any size.
    if (width > kPatternImageSize || height > kPatternImageSize) return sizeRefusal(path, width, height);
    if (bits > 32)
        return refused + "is not a sound bitmap: its pixels are said to have " + std::to_string(bits) +
               " bits each, and a bitmap has at most 32." + nothingLoaded;
    if (compression != 0 && compression != 3)
        return refused + "is a compressed bitmap; a pattern image must be an uncompressed bitmap." + nothingLoaded;
    if (bits <= 8 && colours == 0) colours = std::int64_t{1} << bits;
    const std::int64_t pixelsFrom = 14 + headerSize + maskBytes + colours * entryBytes;
    if (offset < pixelsFrom)
        return refused + "is not a sound bitmap: its pixels are said to start at byte " + std::to_string(offset) +
               ", inside its header and colour table, which end at byte " + std::to_string(pixelsFrom) + "." +
               nothingLoaded;
    const std::int64_t rowBytes = (width * bits + 31) / 32 * 4;
    const std::int64_t needed = offset + rowBytes * height;
    if (fileSize >= needed) return std::nullopt;
    return refused + "is cut short: its pixels end at byte " + std::to_string(needed) + ", but the file has " +
           std::to_string(fileSize) + " bytes." + nothingLoaded;
}

}  // namespace

QImage readPatternImage(const std::string& path) {
    if (const auto fault = bitmapLayoutFault(path)) throw LimitError(*fault);
    QImageReader reader(QString::fromStdString(path));
    QImage image;
    if (!reader.read(&image) || image.isNull())
        throw LimitError("The file " + path + " is not an image that can be read (" +
                         reader.errorString().toStdString() + "). Nothing was loaded.");
    if (image.width() != kPatternImageSize || image.height() != kPatternImageSize)
        throw LimitError(sizeRefusal(path, image.width(), image.height()));
    return image;
}

}  // namespace qx::ui
