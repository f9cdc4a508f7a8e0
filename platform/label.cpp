/*
 * Shows a caption as plain, top-aligned text and keeps the caption string to read back. A mouse
 * release on the label fires its click handler.
 */
#include "platform/label.h"

#include <QEvent>
#include <QLabel>

#include "platform/accessibility.h"

namespace qx::ui {

Label::Label(Form& form, QWidget* parent) : Control(form, new QLabel(parent)) {
    label()->setTextFormat(Qt::PlainText);
    label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QLabel* Label::label() const { return static_cast<QLabel*>(widget()); }

void Label::setCaption(const std::string& text) {
    caption_ = text;
    label()->setText(QString::fromStdString(text));
    // A caption of several lines is read as one; others are read as shown.
    if (text.find_first_of("\r\n") != std::string::npos)
        setAccessibleCaption(widget(), text);
    else if (!widget()->accessibleName().isEmpty())
        widget()->setAccessibleName(QString());
}

void Label::setAlignment(Align a) {
    // Anything but Left or Right is centred horizontally; the vertical alignment always stays at
    // the top.
    const Qt::Alignment h = a == Align::Left ? Qt::AlignLeft : a == Align::Right ? Qt::AlignRight : Qt::AlignHCenter;
    label()->setAlignment(h | Qt::AlignTop);
}

void Label::setWordWrap(bool on) { label()->setWordWrap(on); }

void Label::setBorder(bool on) { label()->setFrameStyle(on ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame); }

bool Label::eventFilter(QObject* watched, QEvent* event) {
    // The click fires on release, and the event is still handed on to the base filter afterwards.
    if (event->type() == QEvent::MouseButtonRelease && onClick) fire(onClick);
    return Control::eventFilter(watched, event);
}

}  // namespace qx::ui
