#pragma once
// The glyphs of the characters numeric labels are made of (digits, signs,
// blanks, brackets), shaped once for a font on a paint device.  A text made
// only of them is drawn as one glyph run: the pixels Qt's text drawing gives
// it, without shaping each text again.  A font whose pairs of these
// characters kern or join is not used: its texts go through Qt's text
// drawing.

#include <QFont>
#include <QRawFont>
#include <array>
#include <string_view>

class QPaintDevice;
class QPainter;
class QPointF;

namespace qx::ui {

class LabelGlyphs {
public:
    LabelGlyphs() = default;
    LabelGlyphs(const QFont& font, QPaintDevice* device);

    // Draws the text with its baseline starting at the point; false (and
    // nothing drawn) when the text holds another character or the font is
    // not used.
    bool draw(QPainter& p, const QPointF& baseline, std::string_view text) const;

private:
    static constexpr int kChars = 128;
    QRawFont raw_;
    bool usable_ = false;
    std::array<bool, kChars> known_{};
    std::array<quint32, kChars> index_{};
    std::array<double, kChars> advance_{};
    std::array<bool, kChars> inkless_{};  // a blank: nothing to draw, only its advance
};

}  // namespace qx::ui
