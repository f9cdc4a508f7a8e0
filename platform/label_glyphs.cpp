/*
 * Provides a fast drawing path for labels made only of digits, signs, brackets and blanks. The
 * constructor accepts the font only if each character lays out as one glyph of a single raw font
 * on a common baseline, with fixed advances that no pair changes; otherwise draw() refuses every
 * text. It then records each glyph's fully opaque ink and the subpixel fraction at which placement
 * rounds right. It also checks that writing that ink by hand matches a drawn glyph run, and draw()
 * uses hand-written ink only when that check passed.
 */
#include "platform/label_glyphs.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QPointF>
#include <QTextLayout>
#include <QVector>
#include <cmath>
#include <optional>

namespace qx::ui {

namespace {

// The only characters known_ is set for, so draw() rejects any text holding another character.
constexpr std::string_view kLabelChars = " +-.,0123456789[]()";

// The glyph run of a text laid out on one line.
std::optional<QGlyphRun> layoutRun(const QString& text, const QFont& font, QPaintDevice* device) {
    QTextLayout layout(text, font, device);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // An empty text gives no valid line, and more than one glyph run means more than one font
    // would draw the text.
    if (!line.isValid()) return std::nullopt;
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1) return std::nullopt;
    return runs.front();
}

// Only these 32-bit formats can take a QRgb stored straight into a scanline, as writeInk does.
bool writable(const QImage& image) {
    const QImage::Format f = image.format();
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
}

QImage clearImage(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

}  // namespace

LabelGlyphs::LabelGlyphs(const QFont& font, QPaintDevice* device) {
    // Each character alone gives its glyph; each pair, with the second glyph
    // one advance after the first, shows that nothing kerns or joins.
    std::array<double, kChars> originY{};
    for (const char c : kLabelChars) {
        const auto run = layoutRun(QString(QChar(c)), font, device);
        // Each early return leaves usable_ unset, so draw() returns false for every text.
        if (!run || run->glyphIndexes().size() != 1) return;
        if (raw_.isValid() && run->rawFont() != raw_) return;
        raw_ = run->rawFont();
        const auto u = static_cast<unsigned char>(c);
        index_[u] = run->glyphIndexes().front();
        originY[u] = run->positions().front().y();
        if (run->positions().front().x() != 0) return;
    }
    const double baseline = originY[static_cast<unsigned char>('0')];
    for (const char a : kLabelChars) {
        const auto ua = static_cast<unsigned char>(a);
        if (originY[ua] != baseline) return;
        bool first = true;
        for (const char b : kLabelChars) {
            const auto ub = static_cast<unsigned char>(b);
            const auto run = layoutRun(QString(QChar(a)) + QChar(b), font, device);
            if (!run || run->rawFont() != raw_) return;
            const QVector<quint32> glyphs = run->glyphIndexes();
            const QVector<QPointF> at = run->positions();
            if (glyphs.size() != 2 || glyphs[0] != index_[ua] || glyphs[1] != index_[ub]) return;
            if (at[0] != QPointF(0, baseline) || at[1].y() != baseline) return;
            // The first pair fixes a's advance as the x of the second glyph, and every later
            // partner must land at that same x. For instance, if "1." puts the dot at 7.5, then
            // "10" must put its zero at 7.5 too.
            if (first)
                advance_[ua] = at[1].x();
            else if (at[1].x() != advance_[ua])
                return;
            first = false;
        }
    }
    ascent_ = QFontMetricsF(font, device).ascent();
    for (const char c : kLabelChars) {
        const auto u = static_cast<unsigned char>(c);
        known_[u] = true;
        // A glyph with neither bounds nor an alpha map, as a blank normally is, is never drawn; it
        // only moves later glyphs on by its advance.
        inkless_[u] = raw_.boundingRect(index_[u]).isEmpty() && raw_.alphaMapForGlyph(index_[u]).isNull();
    }
    // From here draw() works; the later returns only leave inkOnly_ at its initial value, which
    // rules out the hand-written path.
    usable_ = true;

    // The ink of each glyph drawn alone at a whole-pixel point: all or
    // nothing per pixel, or no glyph is written by hand.
    const int margin = static_cast<int>(std::ceil(raw_.pixelSize())) * 2 + 8;
    const QPoint origin(margin, margin);
    const auto inkAt = [&](unsigned char u, double x) -> std::optional<std::vector<QPoint>> {
        QImage img = clearImage(3 * margin, 3 * margin);
        {
            QPainter p(&img);
            p.setPen(Qt::black);
            QGlyphRun run;
            run.setRawFont(raw_);
            run.setGlyphIndexes({index_[u]});
            run.setPositions({QPointF(x, 0)});
            // The baseline sits ascent below the origin, as in drawRun, so ink offsets are
            // relative to the top-left point that draw() receives.
            p.drawGlyphRun(QPointF(origin.x(), origin.y() + ascent_), run);
        }
        std::vector<QPoint> ink;
        for (int y = 0; y < img.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int px = 0; px < img.width(); ++px) {
                const int alpha = qAlpha(line[px]);
                if (alpha == 0) continue;
                // A partly covered pixel means antialiasing, which a single opaque store cannot
                // reproduce.
                if (alpha != 255) return std::nullopt;
                ink.push_back(QPoint(px, y) - origin);
            }
        }
        return ink;
    };
    for (const char c : kLabelChars) {
        const auto u = static_cast<unsigned char>(c);
        if (inkless_[u]) continue;
        auto ink = inkAt(u, 0);
        if (!ink) return;  // a blank has no ink, only its advance
        ink_[u] = std::move(*ink);
    }
    // A glyph at a fractional advance lands on a whole pixel: from which
    // fraction on (in 64ths) it moves one pixel right.
    const auto zero = static_cast<unsigned char>('0');
    if (ink_[zero].empty()) return;
    roundUpFrom_ = 64;
    // The zero is drawn at each 64th of a pixel. Its ink must keep its pixel count and shift by 0
    // before the threshold and by 1 from it on. With a threshold of 32, 0 to 31/64 stay put and 32
    // to 63/64 move right, and if it never moves, 64 means the write never rounds up.
    for (int k = 1; k < 64; ++k) {
        const auto ink = inkAt(zero, k / 64.0);
        if (!ink || ink->size() != ink_[zero].size()) return;
        const int shift = (*ink)[0].x() - ink_[zero][0].x();
        if (shift == 1 && roundUpFrom_ == 64) roundUpFrom_ = k;
        if (shift != (k >= roundUpFrom_ ? 1 : 0)) return;
    }
    inkOnly_ = inkWritesTheRun();
}

// Every label character side by side, written by hand and drawn as a run,
// must give the same pixels.
bool LabelGlyphs::inkWritesTheRun() const {
    const std::string sample = std::string(kLabelChars) + " -20 -19  20 [ 1 -1  0 ]" +
                               std::string(kLabelChars.rbegin(), kLabelChars.rend());
    const int margin = static_cast<int>(std::ceil(raw_.pixelSize())) * 2 + 8;
    const int width = static_cast<int>(sample.size()) * margin + 2 * margin;
    QImage byHand = clearImage(width, 3 * margin);
    QImage byRun = clearImage(width, 3 * margin);
    const QPoint origin(margin, margin);
    const QRgb colour = qRgb(12, 34, 56);
    {
        QPainter p(&byRun);
        p.setPen(QColor(colour));
        drawRun(p, origin, sample);
    }
    writeInk(byHand, origin, colour, sample);
    return byHand == byRun;
}

void LabelGlyphs::drawRun(QPainter& p, QPoint at, std::string_view text) const {
    QVector<quint32> glyphs;
    QVector<QPointF> positions;
    glyphs.reserve(static_cast<qsizetype>(text.size()));
    positions.reserve(static_cast<qsizetype>(text.size()));
    // x adds up advances as doubles, blanks included, so blanks move later glyphs without being
    // drawn.
    double x = 0;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (!inkless_[u]) {
            glyphs.push_back(index_[u]);
            positions.push_back(QPointF(x, 0));
        }
        x += advance_[u];
    }
    if (glyphs.isEmpty()) return;
    QGlyphRun run;
    run.setRawFont(raw_);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    p.drawGlyphRun(QPointF(at.x(), at.y() + ascent_), run);
}

void LabelGlyphs::writeInk(QImage& image, QPoint at, QRgb colour, std::string_view text) const {
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const int w = image.width(), h = image.height();
    // Full alpha is forced, and an opaque pixel reads the same premultiplied or not, so one store
    // suits all three accepted formats.
    const QRgb pixel = colour | 0xff000000u;
    double advance = 0;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        const double whole = std::floor(advance);
        // This matches the measured rounding: an advance of 15.6 with roundUpFrom_ 32 gives whole
        // 15 and a fraction of 38.4/64, which is at least 32, so x = at.x + 16.
        const int x = at.x() + static_cast<int>(whole) + ((advance - whole) * 64 >= roundUpFrom_ ? 1 : 0);
        for (const QPoint& d : ink_[u]) {
            const int px = x + d.x(), py = at.y() + d.y();
            if (px < 0 || py < 0 || px >= w || py >= h) continue;
            reinterpret_cast<QRgb*>(bits + py * stride)[px] = pixel;
        }
        advance += advance_[u];
    }
}

bool LabelGlyphs::draw(QPainter& p, QImage& image, QPoint at, QRgb colour, std::string_view text) const {
    if (!usable_) return false;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // One character outside the table or not among the label characters sends the whole text
        // back undrawn.
        if (u >= kChars || !known_[u]) return false;
    }
    if (inkOnly_ && writable(image))
        writeInk(image, at, colour, text);
    else
        drawRun(p, at, text);
    return true;
}

}  // namespace qx::ui
