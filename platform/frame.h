#pragma once
// Frame: a captioned container; option buttons inside it form one group.

#include <string>

#include "platform/control.h"

namespace qx::ui {

class Frame : public Control {
public:
    Frame(Form& form, QWidget* parent);
    std::string caption() const;
    void setCaption(const std::string& text);
    QWidget* container() const override { return widget(); }
};

}  // namespace qx::ui
