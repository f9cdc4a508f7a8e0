/*
 * Ties a widget to its Form: the control becomes a QObject child of the widget and filters its
 * events, so focus and key events reach eventFilter before the widget does. Focus changes are
 * recorded in the form through noteFocus, and every handler runs through fire, which passes it to
 * the form's guard. Qt keeps geometry in pixels, and each access converts to or from twips. The
 * free functions at the end turn a QKeyEvent into the program's typed character, key code and
 * shift mask.
 */
#include "platform/control.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QWidget>

#include "platform/colors.h"
#include "platform/form.h"
#include "platform/key_codes.h"

namespace qx::ui {



// As a child of the widget, the control is deleted by Qt together with its widget; the form must
// outlive both.
Control::Control(Form& form, QWidget* widget) : QObject(widget), form_(form), widget_(widget) { watch(widget); }

Control::~Control() {
    // A control being destroyed clears the form's focus record if it holds this control, so the
    // form never points at a deleted control.
    if (form_.focusedControl() == this) form_.noteFocus(nullptr);
}

void Control::watch(QWidget* w) { w->installEventFilter(this); }

bool Control::visible() const { return !widget_->isHidden(); }
void Control::setVisible(bool on) { widget_->setVisible(on); }
bool Control::enabled() const { return widget_->isEnabled(); }
void Control::setEnabled(bool on) { widget_->setEnabled(on); }

QWidget* Control::focusTarget() const { return widget_; }

void Control::setFocus() {
    QWidget* target = focusTarget();
    Control* previous = form_.focusedControl();
    // In an active window this raises FocusOut and FocusIn, which eventFilter turns into LostFocus
    // and GotFocus.
    target->setFocus(Qt::OtherFocusReason);
    if (QApplication::focusWidget() != target) {
        // The window is not active: Qt only remembers the focus and sends no
        // focus events, so the change is reported here.
        form_.noteFocus(this);
        // previous was read before noteFocus replaced the record. In this branch only the previous
        // control's LostFocus runs, and this control's GotFocus does not.
        if (previous && previous != this) previous->fireLostFocus();
    }
}

void Control::fireLostFocus() { fire(onLostFocus); }

Twips Control::geometry() const {
    const QRect r = widget_->geometry();
    return {pixelsToTwips(r.x()), pixelsToTwips(r.y()), pixelsToTwips(r.width()), pixelsToTwips(r.height())};
}

void Control::setGeometry(const Twips& at) {
    widget_->setGeometry(twipsToPixels(at.left), twipsToPixels(at.top), twipsToPixels(at.width), twipsToPixels(at.height));
    // Called directly because a hidden widget gets no resize event; check boxes and option buttons
    // refit their captions here.
    resized();
}

void Control::setSize(int widthTwips, int heightTwips) {
    const Twips g = geometry();
    // The current left and top are read back first, so only the size changes.
    setGeometry({g.left, g.top, widthTwips, heightTwips});
}

int Control::width() const { return pixelsToTwips(widget_->width()); }
int Control::height() const { return pixelsToTwips(widget_->height()); }

void Control::setFontSize(double points) {
    QFont f = widget_->font();
    f.setPointSizeF(points);
    widget_->setFont(f);
}

void Control::setBold(bool on) {
    QFont f = widget_->font();
    f.setBold(on);
    widget_->setFont(f);
}

void Control::setForeColor(Color c) {
    QPalette p = widget_->palette();
    p.setColor(QPalette::WindowText, toQColor(c));
    // All three text roles are set, so labels, editable text and buttons alike take the colour.
    p.setColor(QPalette::Text, toQColor(c));
    p.setColor(QPalette::ButtonText, toQColor(c));
    widget_->setPalette(p);
}

void Control::setBackColor(Color c) {
    QPalette p = widget_->palette();
    p.setColor(QPalette::Window, toQColor(c));
    p.setColor(QPalette::Base, toQColor(c));
    p.setColor(QPalette::Button, toQColor(c));
    widget_->setPalette(p);
    // Without automatic background filling a widget leaves its Window colour unpainted, and the
    // back colour would not show.
    widget_->setAutoFillBackground(true);
}

void Control::setToolTip(const std::string& text) { widget_->setToolTip(QString::fromStdString(text)); }

void Control::setPointer(Pointer p) {
    switch (p) {
        case Pointer::Default: widget_->unsetCursor(); break;
        case Pointer::Cross: widget_->setCursor(Qt::CrossCursor); break;
        case Pointer::Hourglass: widget_->setCursor(Qt::WaitCursor); break;
    }
}

void Control::fire(const std::function<void()>& handler) {
    // An empty handler is skipped; any other runs through the form's guarded call.
    if (handler) form_.guarded(handler);
}

// The default consumes nothing, so the widget handles every key.
bool Control::keyPressed(QKeyEvent&) { return false; }

// True only while the form is not dying, has a window, and the widget still sits in that very
// window.
bool Control::inLoadedWindow() const { return !form_.dying() && form_.window() && widget_->window() == static_cast<QWidget*>(form_.window()); }

bool Control::focusWentToAnotherForm() const {
    QWidget* own = widget_->window();
    // A null active window (another program has the keyboard) or an active window that is not a
    // form window (a dialog box) gives false.
    const QWidget* active = QApplication::activeWindow();
    // A window being hidden or a dialog box taking the keyboard is no move to another control.
    return active && active != own && own->isVisible() && Form::isFormWindow(active);
}

bool Control::eventFilter(QObject*, QEvent* event) {
    // A control of a window that has been unloaded (its widgets await deletion) runs nothing.
    if (!inLoadedWindow()) return false;
    switch (event->type()) {
        case QEvent::FocusIn:
            // The form records this control before GotFocus runs, so the handler already sees it
            // as focused.
            form_.noteFocus(this);
            fire(onGotFocus);
            break;
        case QEvent::FocusOut: {
            const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
            // Opening a menu, or the program losing the keyboard to another
            // program or to a dialog box, is no focus change between controls;
            // a click into another window of the program is.
            if (why == Qt::PopupFocusReason || why == Qt::MenuBarFocusReason) break;
            if (why == Qt::ActiveWindowFocusReason && !focusWentToAnotherForm()) break;
            fireLostFocus();
            break;
        }
        // The event is consumed only when a subclass's keyPressed returns true.
        case QEvent::KeyPress: return keyPressed(*static_cast<QKeyEvent*>(event));
        default: break;
    }
    return false;
}

int keyAsciiOf(const QKeyEvent& e) {
    // Enter, Backspace and Escape map to the program's codes, and Tab gives -1 so that it keeps
    // moving the focus. Any other key gives the first UTF-16 unit of its text (Shift+A gives 65),
    // or -1 when it types nothing.
    switch (e.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return key::kEnter;
        case Qt::Key_Backspace: return key::kBackspace;
        case Qt::Key_Escape: return key::kEscape;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return -1;
        default: break;
    }
    const QString t = e.text();
    if (t.isEmpty()) return -1;
    const int c = t.at(0).unicode();
    if (c == 127) return -1;  // Delete edits, it types nothing
    return c;
}

int keyCodeOf(const QKeyEvent& e) {
    const int k = e.key();
    // Qt's codes for A to Z and 0 to 9 equal their ASCII values, so they pass unchanged: Key_A is
    // 65.
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) return k;
    // Both ranges are contiguous, so F5 gives kKeyF1 + 4.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return key::kKeyF1 + (k - Qt::Key_F1);
    switch (k) {
        case Qt::Key_Backspace: return key::kKeyBack;
        case Qt::Key_Tab: return key::kKeyTab;
        case Qt::Key_Return:
        case Qt::Key_Enter: return key::kKeyReturn;
        case Qt::Key_Shift: return key::kKeyShift;
        case Qt::Key_Control: return key::kKeyControl;
        case Qt::Key_Escape: return key::kKeyEscape;
        case Qt::Key_Space: return key::kKeySpace;
        case Qt::Key_PageUp: return key::kKeyPageUp;
        case Qt::Key_PageDown: return key::kKeyPageDown;
        case Qt::Key_End: return key::kKeyEnd;
        case Qt::Key_Home: return key::kKeyHome;
        case Qt::Key_Left: return key::kKeyLeft;
        case Qt::Key_Up: return key::kKeyUp;
        case Qt::Key_Right: return key::kKeyRight;
        case Qt::Key_Down: return key::kKeyDown;
        case Qt::Key_Delete: return key::kKeyDelete;
        // Any key not listed gives 0.
        default: return 0;
    }
}

int shiftMaskOf(const QKeyEvent& e) {
    int m = 0;
    // Each modifier adds its own bit, so Shift+Ctrl gives kShiftMask | kCtrlMask.
    if (e.modifiers() & Qt::ShiftModifier) m |= kShiftMask;
    if (e.modifiers() & Qt::ControlModifier) m |= kCtrlMask;
    if (e.modifiers() & Qt::AltModifier) m |= kAltMask;
    return m;
}

}  // namespace qx::ui
