/*
 * Wraps a group box as a control: the caption is the box's title, and the box itself holds any
 * controls placed inside it.
 */
#include "platform/frame.h"

#include <QGroupBox>

#include "platform/accessibility.h"

namespace qx::ui {

Frame::Frame(Form& form, QWidget* parent) : Control(form, new QGroupBox(parent)) {}

std::string Frame::caption() const { return static_cast<QGroupBox*>(widget())->title().toStdString(); }
void Frame::setCaption(const std::string& text) {
    static_cast<QGroupBox*>(widget())->setTitle(QString::fromStdString(text));
    setAccessibleCaption(widget(), text);
}

}  // namespace qx::ui
