#include "platform/label_glyphs.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPointF>
#include <QTextLayout>
#include <QVector>
#include <optional>

namespace qx::ui {

namespace {

constexpr std::string_view kLabelChars = " +-.,0123456789[]()";

// The glyph run of a text laid out on one line.
std::optional<QGlyphRun> layoutRun(const QString& text, const QFont& font, QPaintDevice* device) {
    QTextLayout layout(text, font, device);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) return std::nullopt;
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1) return std::nullopt;
    return runs.front();
}

}  // namespace

LabelGlyphs::LabelGlyphs(const QFont& font, QPaintDevice* device) {
    // Each character alone gives its glyph; each pair, with the second glyph
    // one advance after the first, shows that nothing kerns or joins.
    std::array<double, kChars> originY{};
    for (const char c : kLabelChars) {
        const auto run = layoutRun(QString(QChar(c)), font, device);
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
            if (first)
                advance_[ua] = at[1].x();
            else if (at[1].x() != advance_[ua])
                return;
            first = false;
        }
    }
    for (const char c : kLabelChars) {
        const auto u = static_cast<unsigned char>(c);
        known_[u] = true;
        inkless_[u] = raw_.boundingRect(index_[u]).isEmpty() && raw_.alphaMapForGlyph(index_[u]).isNull();
    }
    usable_ = true;
}

bool LabelGlyphs::draw(QPainter& p, const QPointF& baseline, std::string_view text) const {
    if (!usable_) return false;
    QVector<quint32> glyphs;
    QVector<QPointF> at;
    glyphs.reserve(static_cast<qsizetype>(text.size()));
    at.reserve(static_cast<qsizetype>(text.size()));
    double x = 0;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= kChars || !known_[u]) return false;
        if (!inkless_[u]) {
            glyphs.push_back(index_[u]);
            at.push_back(QPointF(x, 0));
        }
        x += advance_[u];
    }
    if (glyphs.isEmpty()) return true;
    QGlyphRun run;
    run.setRawFont(raw_);
    run.setGlyphIndexes(glyphs);
    run.setPositions(at);
    p.drawGlyphRun(baseline, run);
    return true;
}

}  // namespace qx::ui
