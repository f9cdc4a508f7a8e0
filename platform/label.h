#pragma once
// Label: a caption shown as it is, every blank kept.

#include <functional>
#include <string>

#include "platform/control.h"
#include "platform/text_box.h"

class QLabel;

namespace qx::ui {

class Label : public Control {
public:
    Label(Form& form, QWidget* parent);

    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& text);
    void setAlignment(Align a);
    void setWordWrap(bool on);
    void setBorder(bool on);

    std::function<void()> onClick;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QLabel* label() const;
    std::string caption_;
};

}  // namespace qx::ui
