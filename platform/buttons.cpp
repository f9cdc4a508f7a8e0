#include "platform/buttons.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

#include "platform/accessibility.h"

namespace qx::ui {

namespace {
QAbstractButton* button(QWidget* w) { return static_cast<QAbstractButton*>(w); }

// A click anywhere on a check box or option button takes it, not only on its
// box and the ink of its caption: the windows' captions are wide and easy to hit.
template <typename Base>
class WholeAreaButton : public Base {
public:
    using Base::Base;

protected:
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

// The caption as the button shows it: unchanged when it fits its text area
// or the button has room for one line only; else broken at blanks onto as
// many lines as the height holds (the last line takes what is left).
QString fittedCaption(const std::string& caption, QAbstractButton* b, QStyle::SubElement textArea) {
    const QString text = QString::fromStdString(caption);
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.rect = b->rect();
    opt.text = text;
    const int width = b->style()->subElementRect(textArea, &opt, b).width();
    const QFontMetrics fm(b->font());
    const int lines = std::max(1, b->height() / fm.lineSpacing());
    if (lines < 2 || fm.horizontalAdvance(text) <= width) return text;
    QStringList shown;
    QString line;
    for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + ' ' + word;
        if (!line.isEmpty() && fm.horizontalAdvance(longer) > width && shown.size() + 1 < lines) {
            shown << line;
            line = word;
        } else {
            line = longer;
        }
    }
    shown << line;
    return shown.join('\n');
}
}  // namespace

CommandButton::CommandButton(Form& form, QWidget* parent) : Control(form, new QPushButton(parent)) {
    static_cast<QPushButton*>(widget())->setAutoDefault(false);
    QObject::connect(button(widget()), &QAbstractButton::clicked, this, [this] { fire(onClick); });
}

std::string CommandButton::caption() const { return button(widget())->text().toStdString(); }
void CommandButton::setCaption(const std::string& text) {
    button(widget())->setText(QString::fromStdString(text));
    setAccessibleCaption(widget(), text);
}

void CommandButton::setPicture(const QImage& image) {
    button(widget())->setIcon(QPixmap::fromImage(image));
    button(widget())->setIconSize(image.size());
}

void CommandButton::click() { fire(onClick); }

CheckBox::CheckBox(Form& form, QWidget* parent) : Control(form, new WholeAreaButton<QCheckBox>(parent)) {
    QObject::connect(button(widget()), &QAbstractButton::clicked, this, [this] { fire(onClick); });
}

std::string CheckBox::caption() const { return caption_; }

void CheckBox::setCaption(const std::string& text) {
    caption_ = text;
    // The caption as set: the line breaks of a wrapped one are only for the eye.
    setAccessibleCaption(widget(), text);
    resized();
}

void CheckBox::resized() {
    button(widget())->setText(fittedCaption(caption_, button(widget()), QStyle::SE_CheckBoxContents));
}
int CheckBox::value() const { return button(widget())->isChecked() ? 1 : 0; }

void CheckBox::setValue(int v) {
    const QSignalBlocker quiet(widget());
    button(widget())->setChecked(v != 0);
}

OptionButton::OptionButton(Form& form, QWidget* parent) : Control(form, new WholeAreaButton<QRadioButton>(parent)) {
    // Exclusion is ours, so that a group can have no button selected.
    button(widget())->setAutoExclusive(false);
    exposeOptionButtonsAsRadioButtons();
    QObject::connect(button(widget()), &QAbstractButton::clicked, this, [this] {
        setValue(true);
        fire(onClick);
    });
}

std::string OptionButton::caption() const { return caption_; }

void OptionButton::setCaption(const std::string& text) {
    caption_ = text;
    setAccessibleCaption(widget(), text);
    resized();
}

void OptionButton::resized() {
    button(widget())->setText(fittedCaption(caption_, button(widget()), QStyle::SE_RadioButtonContents));
}
bool OptionButton::value() const { return button(widget())->isChecked(); }

void OptionButton::setValue(bool on) {
    {
        const QSignalBlocker quiet(widget());
        button(widget())->setChecked(on);
    }
    if (on) clearSiblings();
}

void OptionButton::clearSiblings() {
    const QObjectList& siblings = widget()->parentWidget()->children();
    for (QObject* o : siblings) {
        auto* r = qobject_cast<QRadioButton*>(o);
        if (r && r != widget() && r->isChecked()) {
            const QSignalBlocker quiet(r);
            r->setChecked(false);
        }
    }
}

}  // namespace qx::ui
