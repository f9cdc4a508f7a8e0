#pragma once
// Text box.  The text lives here; the widget shows it.  Change runs at once
// on every user edit and on every write from code that changes the text
// (an equal text runs nothing), and a handler that rewrites its own box
// runs again inside itself.

#include <functional>
#include <string>

#include "platform/control.h"

class QLineEdit;

namespace qx::ui {

enum class Align { Left, Right, Center };

class TextBox : public Control {
public:
    TextBox(Form& form, QWidget* parent);

    const std::string& text() const { return text_; }
    void setText(const std::string& text);

    void setLocked(bool on);  // read-only for the user
    void setAlignment(Align a);
    QLineEdit* edit() const;

    std::function<void()> onChange;
    // KeyPress: the typed character (Enter 13, Backspace 8); set it to 0 to
    // consume the key, or to another character to type that one instead.
    std::function<void(int& keyAscii)> onKeyPress;
    // KeyDown: the key code and the shift mask, before KeyPress.
    std::function<void(int keyCode, int shift)> onKeyDown;

protected:
    bool keyPressed(QKeyEvent& e) override;

private:
    void userEdited(const QString& text);
    std::string text_;
};

}  // namespace qx::ui
