#include "platform/desktop_style.h"

#include <QApplication>
#include <QFont>
#include <QProxyStyle>
#include <QStyleFactory>

namespace qx::ui {

namespace {

// Check box and option captions start 3 pixels after their box, the gap the
// windows' twip layout allows for; Fusion's wider gap cut the end off
// captions that exactly fill their twip widths.
class DesktopStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric m, const QStyleOption* opt, const QWidget* w) const override {
        if (m == PM_CheckBoxLabelSpacing || m == PM_RadioButtonLabelSpacing) return 3;
        return QProxyStyle::pixelMetric(m, opt, w);
    }
};

}  // namespace

void applyDesktopStyle(QApplication& app) {
    if (QStyle* s = QStyleFactory::create("Fusion")) app.setStyle(new DesktopStyle(s));
    // The windows were laid out for an 8-point sans serif of Arial's widths;
    // Liberation Sans has those metrics, so captions fit their twip sizes.
    QFont font("Liberation Sans");
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8);
    app.setFont(font);
}

}  // namespace qx::ui
