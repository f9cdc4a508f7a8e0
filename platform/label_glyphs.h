#pragma once
// The glyphs of the characters numeric labels are made of (digits, signs,
// blanks, brackets), shaped once for a font on a paint device.  A text made
// only of them gets the pixels Qt's text drawing gives it without being
// shaped again: as one glyph run, or, where every glyph is plain ink that
// lands on whole pixels, by writing its ink pixels straight into the image.
// A font whose pairs of these characters kern or join is not used: its
// texts go through Qt's text drawing.

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRawFont>
#include <array>
#include <string_view>
#include <vector>

class QPaintDevice;
class QPainter;

namespace qx::ui {

class LabelGlyphs {
public:
    LabelGlyphs() = default;
    LabelGlyphs(const QFont& font, QPaintDevice* device);

    // Draws the text in the colour with the top-left corner of its first
    // line at the point, through the painter open on the image; false (and
    // nothing drawn) when the text holds another character or the font is
    // not used.
    bool draw(QPainter& p, QImage& image, QPoint at, QRgb colour, std::string_view text) const;

private:
    static constexpr int kChars = 128;
    void drawRun(QPainter& p, QPoint at, std::string_view text) const;
    void writeInk(QImage& image, QPoint at, QRgb colour, std::string_view text) const;
    bool inkWritesTheRun() const;

    QRawFont raw_;
    double ascent_ = 0;
    bool usable_ = false;
    bool inkOnly_ = false;  // every glyph plain ink, landing on whole pixels
    int roundUpFrom_ = 64;  // 64ths of a pixel from which a glyph lands one pixel right
    std::array<bool, kChars> known_{};
    std::array<quint32, kChars> index_{};
    std::array<double, kChars> advance_{};
    std::array<bool, kChars> inkless_{};             // a blank: only its advance
    std::array<std::vector<QPoint>, kChars> ink_{};  // ink pixels from the top-left point
};

}  // namespace qx::ui
