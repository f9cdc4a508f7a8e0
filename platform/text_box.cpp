#include "platform/text_box.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include "platform/form.h"
#include "platform/key_codes.h"

namespace qx::ui {

TextBox::TextBox(Form& form, QWidget* parent) : Control(form, new QLineEdit(parent)) {
    QObject::connect(edit(), &QLineEdit::textEdited, this, [this](const QString& t) { userEdited(t); });
}

QLineEdit* TextBox::edit() const { return static_cast<QLineEdit*>(widget()); }

void TextBox::setText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    {
        const QSignalBlocker quiet(edit());
        edit()->setText(QString::fromStdString(text));
        // A text written by the program shows from its start, as the user
        // reads it: a long number in a narrow box must not show only its
        // tail.  A box being typed in keeps its cursor.
        if (!edit()->hasFocus() && form().focusedControl() != this) edit()->setCursorPosition(0);
    }
    if (onChange) onChange();
}

void TextBox::userEdited(const QString& text) {
    text_ = text.toStdString();
    fire(onChange);
}

void TextBox::setLocked(bool on) { edit()->setReadOnly(on); }

void TextBox::setAlignment(Align a) {
    edit()->setAlignment(a == Align::Left ? Qt::AlignLeft : a == Align::Right ? Qt::AlignRight : Qt::AlignHCenter);
}

bool TextBox::keyPressed(QKeyEvent& e) {
    if (onKeyDown) {
        const int code = keyCodeOf(e), shift = shiftMaskOf(e);
        if (code) fire([&] { onKeyDown(code, shift); });
    }
    const int typed = keyAsciiOf(e);
    if (typed < 0 || !onKeyPress) return false;
    int k = typed;
    fire([&] { onKeyPress(k); });
    if (k == typed) return false;
    if (k != 0) {
        edit()->insert(QString(QChar(k)));
        if (edit()->text().toStdString() != text_) userEdited(edit()->text());
    }
    return true;
}

}  // namespace qx::ui
