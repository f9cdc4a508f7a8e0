#include "platform/frame.h"

#include <QGroupBox>

namespace qx::ui {

Frame::Frame(Form& form, QWidget* parent) : Control(form, new QGroupBox(parent)) {}

std::string Frame::caption() const { return static_cast<QGroupBox*>(widget())->title().toStdString(); }
void Frame::setCaption(const std::string& text) { static_cast<QGroupBox*>(widget())->setTitle(QString::fromStdString(text)); }

}  // namespace qx::ui
