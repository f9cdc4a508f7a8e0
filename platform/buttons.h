#pragma once
// Command button, check box and option button.  Click runs on user clicks;
// a command button's click() also runs it from code.  A check box's or
// option button's Value written from code runs no Click.  Option buttons
// are exclusive within their container (window or frame), and a group may
// have none selected.  A check box's or option button's caption that is
// wider than its place breaks at blanks onto further lines while the
// control is tall enough for them; caption() is the caption as set, and
// so is the accessible name (one line).  Option buttons are exposed as
// radio buttons.

#include <QImage>
#include <functional>
#include <string>

#include "platform/control.h"

class QAbstractButton;

namespace qx::ui {

class CommandButton : public Control {
public:
    CommandButton(Form& form, QWidget* parent);

    std::string caption() const;
    void setCaption(const std::string& text);
    void setPicture(const QImage& image);
    // Runs Click as a user click would (outside a handler: inside the guard).
    void click();

    std::function<void()> onClick;
};

class CheckBox : public Control {
public:
    CheckBox(Form& form, QWidget* parent);

    std::string caption() const;
    void setCaption(const std::string& text);
    int value() const;  // 0 or 1
    void setValue(int v);

    std::function<void()> onClick;

private:
    void resized() override;
    std::string caption_;
};

class OptionButton : public Control {
public:
    OptionButton(Form& form, QWidget* parent);

    std::string caption() const;
    void setCaption(const std::string& text);
    bool value() const;
    // On: the others of the container go off.  Off: maybe none is selected.
    void setValue(bool on);

    std::function<void()> onClick;

private:
    void clearSiblings();
    void resized() override;
    std::string caption_;
};

}  // namespace qx::ui
