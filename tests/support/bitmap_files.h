#pragma once
// Bitmap files written byte by byte, of kinds that Qt's own writer never
// makes: run-length compressed ones and 16-bit ones with colour masks.

#include <cstdint>
#include <string>

namespace qx::test {

namespace bitmap_bytes {
inline void put(std::string& b, std::size_t at, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xff);
}
// The two headers of a 512 x 512 bitmap; the caller adds what follows them.
inline std::string headers(int bits, int compression, std::uint32_t offset, std::uint32_t colours) {
    std::string b(54, '\0');
    b[0] = 'B';
    b[1] = 'M';
    put(b, 10, offset, 4);
    put(b, 14, 40, 4);
    put(b, 18, 512, 4);
    put(b, 22, 512, 4);
    put(b, 26, 1, 2);
    put(b, 28, static_cast<std::uint32_t>(bits), 2);
    put(b, 30, static_cast<std::uint32_t>(compression), 4);
    put(b, 46, colours, 4);
    return b;
}
inline void finish(std::string& b) { put(b, 2, static_cast<std::uint32_t>(b.size()), 4); }
}  // namespace bitmap_bytes

// An 8-bit run-length compressed 512 x 512 grey bitmap with `rows` rows
// encoded; fewer than 512 rows and no end mark make a file cut short.
inline std::string rle8Bitmap(int rows) {
    using namespace bitmap_bytes;
    std::string b = headers(8, 1, 54 + 256 * 4, 256);
    for (int i = 0; i < 256; ++i) b += std::string{char(i), char(i), char(i), '\0'};
    for (int y = 0; y < rows; ++y) {
        const char level = static_cast<char>(y % 256);
        b += std::string{'\xff', level, '\xff', level, '\x02', level, '\0', '\0'};  // 255 + 255 + 2 pixels, end of row
    }
    if (rows == 512) b += std::string{'\0', '\x01'};
    finish(b);
    return b;
}

// A 16-bit 512 x 512 bitmap with the 5-6-5 colour masks after its header and
// its pixel block at `offset` (66 is right after the masks; less overlaps
// them).  Every pixel is pure red.
inline std::string bitfields16Bitmap(std::uint32_t offset) {
    using namespace bitmap_bytes;
    std::string b = headers(16, 3, offset, 0);
    b.resize(66);
    put(b, 54, 0xF800, 4);
    put(b, 58, 0x07E0, 4);
    put(b, 62, 0x001F, 4);
    b.resize(offset);
    for (int i = 0; i < 512 * 512; ++i) b += std::string{'\x00', '\xF8'};
    finish(b);
    return b;
}

}  // namespace qx::test
