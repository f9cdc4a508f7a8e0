#include "platform/pattern_image.h"

#include <QFile>
#include <QImageReader>

#include <cstdint>
#include <cstdlib>
#include <optional>

#include "crystal/numbers.h"

namespace qx::ui {

namespace {

std::int64_t littleEndian(const QByteArray& b, int at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(b[at + i]);
    return bytes == 4 ? static_cast<std::int32_t>(v) : static_cast<std::int64_t>(v);
}

// Qt reads an uncompressed bitmap that ends before its last pixel row without
// an error and leaves the rows it never got undefined; such a file is cut
// short, not a pattern.  Returns the fault, or nothing for a whole file (and
// for anything that is not a plain bitmap, which the reader judges alone).
std::optional<std::string> bitmapShortfall(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray h = file.read(54);
    if (h.size() < 54 || h[0] != 'B' || h[1] != 'M') return std::nullopt;
    const std::int64_t headerSize = littleEndian(h, 14, 4);
    const std::int64_t compression = littleEndian(h, 30, 4);
    if (headerSize < 40 || (compression != 0 && compression != 3)) return std::nullopt;
    const std::int64_t offset = static_cast<std::uint32_t>(littleEndian(h, 10, 4));
    const std::int64_t width = std::abs(littleEndian(h, 18, 4));
    const std::int64_t height = std::abs(littleEndian(h, 22, 4));
    const std::int64_t bits = littleEndian(h, 28, 2);
    const std::int64_t rowBytes = (width * bits + 31) / 32 * 4;
    const std::int64_t needed = offset + rowBytes * height;
    if (file.size() >= needed) return std::nullopt;
    return "The file " + path + " is cut short: its pixels end at byte " + std::to_string(needed) +
           ", but the file has " + std::to_string(file.size()) + " bytes. Nothing was loaded.";
}

}  // namespace

QImage readPatternImage(const std::string& path) {
    QImageReader reader(QString::fromStdString(path));
    QImage image;
    if (!reader.read(&image) || image.isNull())
        throw LimitError("The file " + path + " is not an image that can be read (" +
                         reader.errorString().toStdString() + "). Nothing was loaded.");
    if (image.width() != kPatternImageSize || image.height() != kPatternImageSize)
        throw LimitError("The image " + path + " has " + std::to_string(image.width()) + " x " +
                         std::to_string(image.height()) +
                         " pixels; a pattern image must have 512 x 512. Nothing was loaded.");
    if (const auto fault = bitmapShortfall(path)) throw LimitError(*fault);
    return image;
}

}  // namespace qx::ui
