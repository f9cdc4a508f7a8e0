#pragma once
// The base of every control: a Qt widget on a loaded window plus the
// behaviour shared by all kinds (Visible, Enabled, SetFocus, LostFocus,
// geometry in twips).  A control object lives only while its window is
// loaded; the window's Ctl handles reach it.

#include <QObject>
#include <functional>
#include <string>

#include "crystal/canvas.h"
#include "platform/twips.h"

class QKeyEvent;
class QWidget;

namespace qx::ui {

class Form;

class Control : public QObject {
public:
    // The widget must already have its parent; it becomes this control's view.
    Control(Form& form, QWidget* widget);
    ~Control() override;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Form& form() const { return form_; }
    QWidget* widget() const { return widget_; }

    // The control's own Visible setting (true even while its window is hidden).
    bool visible() const;
    void setVisible(bool on);
    bool enabled() const;
    void setEnabled(bool on);

    // SetFocus: the focus moves here; the control that had it gets its LostFocus.
    void setFocus();

    Twips geometry() const;
    void setGeometry(const Twips& at);
    // Width and height in twips; the place stays.
    void setSize(int widthTwips, int heightTwips);
    int width() const;   // twips
    int height() const;  // twips

    void setFontSize(double points);
    void setBold(bool on);
    void setForeColor(Color c);
    void setBackColor(Color c);
    void setToolTip(const std::string& text);
    void setPointer(Pointer p);

    // LostFocus: the focus moved to another control of the program, on this
    // window or another one (not to another program, a dialog box or a
    // menu).  It runs before the Click of the button that took the focus.
    std::function<void()> onLostFocus;
    std::function<void()> onGotFocus;

    // The widget other controls are placed in (frames); null for others.
    virtual QWidget* container() const { return nullptr; }

    // Runs the LostFocus handler as a focus change would.
    void fireLostFocus();

protected:
    // A user event: the handler runs inside the handler guard.
    void fire(const std::function<void()>& handler);
    // Key events reach here before the widget; return true to consume.
    virtual bool keyPressed(QKeyEvent& e);
    // The widget that takes the keyboard focus (the view by default).
    virtual QWidget* focusTarget() const;
    // The control got a new size (hidden widgets get no resize event).
    virtual void resized() {}
    // Watch focus and key events of a widget (the view is watched already).
    void watch(QWidget* w);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool inLoadedWindow() const;
    bool focusWentToAnotherForm() const;
    Form& form_;
    QWidget* widget_;
};

}  // namespace qx::ui
