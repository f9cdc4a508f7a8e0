#pragma once
// A window of the program.  The window object lives from its first use to
// the end of the run and holds the window's public values; its controls
// exist only while it is loaded.  Touching a control (through its Ctl
// handle), the caption, the pointer, show, hide or print loads the window
// hidden first: createControls() builds the controls, then Form_Load runs.
// A window whose load is in progress counts as loaded.  The close box
// unloads it; widgets are destroyed later, so a handler may unload its own
// window and go on running.  The next touch loads it again.
//
// A window class derives from Form, declares its controls as handles
//     Ctl<TextBox> Text1{*this};   CtlArray<Label> Label10{*this};
// builds them in createControls() with make(...) and wires handlers there:
//     make(Text1, {1800, 240, 1215, 285}).onChange = [this] { Text1_Change(); };
// and uses them as  Text1->setText(" 5");  Label10[3].setCaption("x");
// The handle loads the window before the control is reached, so in
// Text1->setText(f()) the load (and its load handler) runs before f().

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/control.h"
#include "platform/dialogs.h"
#include "platform/twips.h"

class QImage;
class QMainWindow;
class QWidget;

namespace qx::ui {

class Menu;
class FormWindow;
template <class C>
class Ctl;
template <class C>
class CtlArray;

// A handle is released when its window unloads.
class HandleBase {
public:
    virtual void release() = 0;

protected:
    ~HandleBase() = default;
};

class Form {
public:
    Form(Dialogs& dialogs, std::string caption, int clientWidthTwips, int clientHeightTwips);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // Loads the window hidden unless it is loaded (or loading).
    void ensureLoaded();
    // Modeless show: loads, shows and activates.
    void show();
    // Modeless show that leaves the active window active (a companion
    // window that another window's work brings up).
    void showInactive();
    // Hides; the window stays loaded.
    void hide();
    // Unloads: the controls go (destroyed once control returns to the event
    // loop); the object and its public values stay.
    void unload();

    std::string caption();
    void setCaption(const std::string& text);
    Pointer pointer();
    void setPointer(Pointer p);  // window-level: Default or Hourglass
    // Prints the window's client area as an image (through the dialogs).
    void printForm();
    // The client area as it looks now.
    QImage image();
    // Background picture of the client area, drawn unscaled at the top-left.
    void setPicture(const QImage& image);
    // Window position on the screen in twips.  Before the window is shown
    // this is its usual place, from which it cascades on opening.
    void move(int leftTwips, int topTwips);
    // Client area size in twips.
    void setClientSize(int widthTwips, int heightTwips);

    // These never load the window.
    bool isLoaded() const { return state_ != State::Unloaded; }
    bool isVisible() const;
    QMainWindow* window() const;  // null while unloaded
    // True for the top-level window of some loaded form of the program.
    static bool isFormWindow(const QWidget* w);
    QWidget* client() const { return client_; }

    Dialogs& dialogs() const { return dialogs_; }
    // A message box (OK only) and an input box ("" on cancel); neither loads the window.
    // An empty title stands for the program's name.
    void msgBox(const std::string& text, const std::string& title = "",
                MessageIcon icon = MessageIcon::Exclamation) const;
    std::string inputBox(const std::string& prompt, const std::string& title = "") const;

    // Runs a handler of this window inside the handler guard.
    void guarded(const std::function<void()>& handler) const;

    // Runs after a shown window was hidden or unloaded (its close box,
    // hide(), unload()), so that the program can tell when none is left.
    void setHiddenHandler(std::function<void()> handler) { hiddenHandler_ = std::move(handler); }

    // Focus bookkeeping of the controls (used by Control).
    Control* focusedControl() const { return focused_; }
    void noteFocus(Control* c) { focused_ = c; }
    void registerHandle(HandleBase* h) { handles_.push_back(h); }
    // True while the window object is being destroyed: no more events.
    bool dying() const { return dying_; }

protected:
    // Builds the controls; runs at every load, before Form_Load.
    virtual void createControls() = 0;
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Unload() {}
    // The close box asks first: false keeps the window open.
    virtual bool Form_QueryUnload() { return true; }

    template <class C>
    C& make(Ctl<C>& handle, const Twips& at, Control* container = nullptr);
    template <class C>
    C& make(CtlArray<C>& array, int index, const Twips& at, Control* container = nullptr);
    // A control without a place on the window (the common dialog).
    template <class C>
    C& make(Ctl<C>& handle);
    // A menu item: top level when parent is null.
    Menu& makeMenu(Ctl<Menu>& handle, const std::string& caption, Menu* parent = nullptr);
    void addMenuSeparator(Menu& parent);

private:
    friend class FormWindow;
    enum class State { Unloaded, Loading, Loaded };
    QWidget* parentFor(Control* container);
    void place(Control& c, const Twips& at);
    void fitWindow();
    // Puts a window about to open inside the available screen area, clear
    // of the windows already open (platform/window_placement.h).
    void placeOnScreen();
    bool closeAllowed();
    void closedByUser();
    void activated();

    Dialogs& dialogs_;
    std::string designCaption_;
    int clientWidth_;
    int clientHeight_;
    State state_ = State::Unloaded;
    FormWindow* window_ = nullptr;
    QWidget* client_ = nullptr;
    bool dying_ = false;
    bool placed_ = false;        // this load's window has its place on the screen
    bool hasUsualPlace_ = false;  // move() gave a place (pixels) to open at
    int usualLeft_ = 0;
    int usualTop_ = 0;
    Control* focused_ = nullptr;
    std::vector<HandleBase*> handles_;
    std::vector<QPointer<QMainWindow>> unloaded_;  // awaiting their deferred deletion
    std::function<void()> hiddenHandler_;
};

// One control of a window.  operator-> loads the window first.
template <class C>
class Ctl final : public HandleBase {
public:
    explicit Ctl(Form& form) : form_(&form) { form.registerHandle(this); }
    Ctl(const Ctl&) = delete;
    Ctl& operator=(const Ctl&) = delete;

    C* operator->() { return &resolve(); }
    C& operator*() { return resolve(); }
    // The control if the window is loaded, else null; never loads.
    C* get() const { return ptr_; }

    void bind(C* c) { ptr_ = c; }
    void release() override { ptr_ = nullptr; }

private:
    C& resolve() {
        form_->ensureLoaded();
        if (!ptr_) throw std::logic_error("a control was used that its window does not create");
        return *ptr_;
    }
    Form* form_;
    C* ptr_ = nullptr;
};

// A control array (Text5(0..8)): elements by index.
template <class C>
class CtlArray final : public HandleBase {
public:
    explicit CtlArray(Form& form) : form_(&form) { form.registerHandle(this); }
    CtlArray(const CtlArray&) = delete;
    CtlArray& operator=(const CtlArray&) = delete;

    C& operator[](int index) {
        form_->ensureLoaded();
        auto it = items_.find(index);
        if (it == items_.end()) throw std::logic_error("a control array element was used that its window does not create");
        return *it->second;
    }
    int lbound() { form_->ensureLoaded(); return items_.empty() ? 0 : items_.begin()->first; }
    int ubound() { form_->ensureLoaded(); return items_.empty() ? -1 : items_.rbegin()->first; }
    C* get(int index) const {
        auto it = items_.find(index);
        return it == items_.end() ? nullptr : it->second;
    }

    void bind(int index, C* c) { items_[index] = c; }
    void release() override { items_.clear(); }

private:
    Form* form_;
    std::map<int, C*> items_;
};

template <class C>
C& Form::make(Ctl<C>& handle, const Twips& at, Control* container) {
    C* c = new C(*this, parentFor(container));
    place(*c, at);
    handle.bind(c);
    return *c;
}

template <class C>
C& Form::make(CtlArray<C>& array, int index, const Twips& at, Control* container) {
    C* c = new C(*this, parentFor(container));
    place(*c, at);
    array.bind(index, c);
    return *c;
}

template <class C>
C& Form::make(Ctl<C>& handle) {
    C* c = new C(*this, parentFor(nullptr));
    handle.bind(c);
    return *c;
}

}  // namespace qx::ui
