// The Kikuchi and zone-axis windows at their default size: every caption
// and the longest read-out each box or label shows fit their controls, in
// the controls' own font.

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

#include <string>

#include "kikuchi_window_fixture.h"

namespace qx::test {
namespace {

// Measures the pixel width the text would take in the widget's own font, so a control with a
// changed font is judged by that font.
int advance(const QWidget* w, const std::string& text) {
    return w->fontMetrics().horizontalAdvance(QString::fromStdString(text));
}

// Room for text inside a box: its frame and the line edit's own margins.
int roomInBox(const QLineEdit* e) {
    // The box's room is its width less, on each side, the style's frame width and 2 more pixels
    // for the line edit's inner margin; with a frame of 1, a 60-pixel box leaves 54.
    const int frame = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e);
    return e->width() - 2 * (frame + 2);
}

// A label has no frame, so its text is held against the widget's full width.
void expectFits(ui::Label& label, const std::string& text) {
    EXPECT_LE(advance(label.widget(), text), label.widget()->width()) << "label \"" << text << "\"";
}
void expectFits(ui::TextBox& box, const std::string& text) {
    EXPECT_LE(advance(box.edit(), text), roomInBox(box.edit())) << "box \"" << text << "\"";
}
// The widget is taken as a button; its caption must fit in the width left after the style's
// indicator and the gap between indicator and text.
void expectCaptionFits(QWidget* w, QStyle::PixelMetric indicator, QStyle::PixelMetric spacing) {
    const auto* b = static_cast<QAbstractButton*>(w);
    const int room = w->width() - w->style()->pixelMetric(indicator, nullptr, w) -
                     w->style()->pixelMetric(spacing, nullptr, w);
    EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()), room) << b->text().toStdString();
}
void expectButtonFits(ui::CommandButton& button) {
    QWidget* w = button.widget();
    const auto* b = static_cast<QAbstractButton*>(w);
    // A button without text has no caption that could be cut, so it is skipped.
    if (b->text().isEmpty()) return;
    // The style's button margin is counted on both sides of the caption.
    const int margin = w->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w);
    EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 2 * margin, w->width()) << b->text().toStdString();
}

TEST_F(KikuchiWindowTest, NoCaptionOrReadOutIsCutAtTheDefaultSize) {
    Pattern2& k = kp();
    // The window is shown before anything is measured, so the widths are those of the shown window
    // at its default size.
    k.show();
    // Each label's own caption is the text it shows, so it is measured as it stands.
    for (ui::Label* l : {&*k.Label1, &*k.Label2, &*k.Label3, &*k.Label4, &*k.Label5, &*k.Label6, &*k.Label7,
                         &*k.Label14, &*k.Label15, &*k.Label16, &*k.Label19, &*k.Label21})
        expectFits(*l, l->caption());
    // The longest read-outs: a turn of -179.9994 degrees, a reference
    // scaled to 1000, directions of -1000, azimuths of -179.99.
    expectFits(*k.Label9, "-179.9994");
    // Three directions of -1000 make the widest reference text, with every index at its largest
    // magnitude and signed.
    expectFits(*k.Label10, "-1000 -1000 -1000");
    for (ui::TextBox* b : {&*k.Text6, &*k.Text7, &*k.Text8}) expectFits(*b, "-1000");
    for (ui::TextBox* b : {&*k.Text16, &*k.Text17, &*k.Text18}) expectFits(*b, "-100");
    for (ui::TextBox* b : {&*k.Text22, &*k.Text23}) expectFits(*b, "-179.99");
    for (ui::TextBox* b : {&*k.Text1, &*k.Text14, &*k.Text15, &*k.Text21}) expectFits(*b, "-26.163");
    for (ui::TextBox* b : {&*k.Text11, &*k.Text12, &*k.Text13}) expectFits(*b, "-10");
    for (ui::TextBox* b : {&*k.Text3, &*k.Text4, &*k.Text5}) expectFits(*b, "-1000");
    expectFits(*k.Text19, "1000");
    expectFits(*k.Text2, "255");
    for (ui::CheckBox* c : {&*k.Check1, &*k.Check2, &*k.Check3, &*k.Check4, &*k.Check5, &*k.Check6})
        expectCaptionFits(c->widget(), QStyle::PM_IndicatorWidth, QStyle::PM_CheckBoxLabelSpacing);
    for (ui::OptionButton* o : {&*k.Option1, &*k.Option2})
        expectCaptionFits(o->widget(), QStyle::PM_ExclusiveIndicatorWidth, QStyle::PM_RadioButtonLabelSpacing);
    for (ui::CommandButton* b : {&*k.Command8, &*k.Command4, &*k.Command6, &*k.Command7, &*k.Command2, &*k.Command3,
                                 &*k.Command14, &*k.Command15, &*k.Command17, &*k.Command18, &*k.Command13,
                                 &*k.Command16, &*k.Command5})
        expectButtonFits(*b);
    // A band list row shows whole, its seven columns included.
    ui::ListBox& list = *k.List1;
    // A sample row of seven columns must fit once the vertical scroll bar's width and 8 more
    // pixels are taken from the list's width.
    EXPECT_LE(advance(list.widget(), "  12 -10   0   7  88.8 359.9 255") +
                  list.widget()->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8,
              list.widget()->width());

    // The zone-axis window is shown and checked in the same way.
    Zaxis& z = wb->Zaxis();
    z.show();
    for (ui::Label* l : {&*z.Label1, &*z.Label2, &*z.Label3, &*z.Label4, &*z.Label5, &*z.Label6, &*z.Label7,
                         &*z.Label8, &*z.Label9, &*z.Label10, &*z.Label11, &*z.Label12})
        expectFits(*l, l->caption());
    // Each of the six angle pairs is checked with the widest signed azimuth and elevation.
    for (int i = 0; i < 6; ++i) {
        expectFits(z.Label_phi[i], "-179.9");
        expectFits(z.Label_theta[i], "-89.9");
    }
    expectFits(*z.Text7, "-179.9");
    expectFits(*z.Text8, "-89.9");
    for (ui::CheckBox* c : {&*z.Check1, &*z.Check2, &*z.Check3})
        expectCaptionFits(c->widget(), QStyle::PM_IndicatorWidth, QStyle::PM_CheckBoxLabelSpacing);
    for (ui::OptionButton* o : {&*z.Option1, &*z.Option2})
        expectCaptionFits(o->widget(), QStyle::PM_ExclusiveIndicatorWidth, QStyle::PM_RadioButtonLabelSpacing);
    for (ui::CommandButton* b : {&*z.Command1, &*z.Command2, &*z.Command3}) expectButtonFits(*b);
}

}  // namespace
}  // namespace qx::test
