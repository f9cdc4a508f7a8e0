/*
 * BarView paints a frame and the filled share as blocks, reading ProgressBar::fraction() through
 * its owner pointer. Each setter stores its value and repaints at once, but only while the widget
 * is visible.
 */
#include "platform/progress_bar.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>

namespace qx::ui {

namespace {
class BarView : public QWidget {
public:
    explicit BarView(QWidget* parent) : QWidget(parent) {}
    const ProgressBar* owner = nullptr;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QRect r = rect().adjusted(0, 0, -1, -1);
        p.fillRect(rect(), palette().base());
        p.setPen(palette().mid().color());
        p.drawRect(r);
        // The owner is set only after the constructor's base call, so an earlier paint draws just
        // the frame.
        if (!owner) return;
        // On a 100 x 20 widget, r is 99 x 19, so inner is 96. At fraction 0.5, filled is 48 and
        // block is 10, giving blocks at 0, 12, 24 and 36.
        const int inner = r.width() - 3;
        const int filled = static_cast<int>(inner * owner->fraction() + 0.5);
        // Blocks, as a classic progress bar draws them.
        const int block = std::max(4, (r.height() - 4) * 2 / 3);
        const QColor fill = palette().highlight().color();
        for (int x = 0; x < filled; x += block + 2)
            p.fillRect(QRect(r.left() + 2 + x, r.top() + 2, std::min(block, filled - x), r.height() - 3), fill);
    }
};
}  // namespace

ProgressBar::ProgressBar(Form& form, QWidget* parent) : Control(form, new BarView(parent)) {
    static_cast<BarView*>(widget())->owner = this;
}

void ProgressBar::setMin(double v) {
    min_ = v;
    redraw();
}

void ProgressBar::setMax(double v) {
    max_ = v;
    redraw();
}

void ProgressBar::setValue(double v) {
    value_ = v;
    redraw();
}

double ProgressBar::fraction() const {
    // With an empty or inverted range, the bar is full once the value reaches max: for min = max =
    // 5, a value of 5 gives 1.
    if (max_ <= min_) return value_ >= max_ ? 1.0 : 0.0;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0, 1.0);
}

void ProgressBar::redraw() {
    // Synchronous: a blocking calculation never returns to the event loop.
    if (widget()->isVisible()) widget()->repaint();
}

}  // namespace qx::ui
