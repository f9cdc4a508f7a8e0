#include "platform/buttons.h"

#include <QCheckBox>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace qx::ui {

namespace {
QAbstractButton* button(QWidget* w) { return static_cast<QAbstractButton*>(w); }

// As on the desktop, a click anywhere on a check box or option button takes
// it, not only on its box and the ink of its caption.
template <typename Base>
class WholeAreaButton : public Base {
public:
    using Base::Base;

protected:
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};
}  // namespace

CommandButton::CommandButton(Form& form, QWidget* parent) : Control(form, new QPushButton(parent)) {
    static_cast<QPushButton*>(widget())->setAutoDefault(false);
    QObject::connect(button(widget()), &QAbstractButton::clicked, this, [this] { fire(onClick); });
}

std::string CommandButton::caption() const { return button(widget())->text().toStdString(); }
void CommandButton::setCaption(const std::string& text) { button(widget())->setText(QString::fromStdString(text)); }

void CommandButton::setPicture(const QImage& image) {
    button(widget())->setIcon(QPixmap::fromImage(image));
    button(widget())->setIconSize(image.size());
}

void CommandButton::click() { fire(onClick); }

CheckBox::CheckBox(Form& form, QWidget* parent) : Control(form, new WholeAreaButton<QCheckBox>(parent)) {
    QObject::connect(button(widget()), &QAbstractButton::clicked, this, [this] { fire(onClick); });
}

std::string CheckBox::caption() const { return button(widget())->text().toStdString(); }
void CheckBox::setCaption(const std::string& text) { button(widget())->setText(QString::fromStdString(text)); }
int CheckBox::value() const { return button(widget())->isChecked() ? 1 : 0; }

void CheckBox::setValue(int v) {
    const QSignalBlocker quiet(widget());
    button(widget())->setChecked(v != 0);
}

OptionButton::OptionButton(Form& form, QWidget* parent) : Control(form, new WholeAreaButton<QRadioButton>(parent)) {
    // Exclusion is ours, so that a group can have no button selected.
    button(widget())->setAutoExclusive(false);
    QObject::connect(button(widget()), &QAbstractButton::clicked, this, [this] {
        setValue(true);
        fire(onClick);
    });
}

std::string OptionButton::caption() const { return button(widget())->text().toStdString(); }
void OptionButton::setCaption(const std::string& text) { button(widget())->setText(QString::fromStdString(text)); }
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
