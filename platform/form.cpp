#include "platform/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include "platform/handler_guard.h"
#include "platform/menu.h"
#include "platform/window_placement.h"

namespace qx::ui {

// The top-level window of a loaded form: reports the close box and activation.
class FormWindow : public QMainWindow {
public:
    explicit FormWindow(Form& form) : form_(form) {}

protected:
    void closeEvent(QCloseEvent* e) override {
        if (!form_.closeAllowed()) {
            e->ignore();
            return;
        }
        e->accept();
        form_.closedByUser();
    }
    bool event(QEvent* e) override {
        const bool done = QMainWindow::event(e);
        if (e->type() == QEvent::WindowActivate) form_.activated();
        return done;
    }

private:
    Form& form_;
};

Form::Form(Dialogs& dialogs, std::string caption, int clientWidthTwips, int clientHeightTwips)
    : dialogs_(dialogs), designCaption_(std::move(caption)), clientWidth_(clientWidthTwips), clientHeight_(clientHeightTwips) {}

// The handles are members of the derived window and are gone already.
Form::~Form() {
    dying_ = true;
    delete window_;
    // Windows unloaded but not yet destroyed must not outlive their form.
    for (const QPointer<QMainWindow>& w : unloaded_) delete w.data();
}

void Form::ensureLoaded() {
    if (state_ != State::Unloaded) return;
    state_ = State::Loading;
    window_ = new FormWindow(*this);
    window_->setWindowTitle(QString::fromStdString(designCaption_));
    client_ = new QWidget(window_);
    client_->setFixedSize(twipsToPixels(clientWidth_), twipsToPixels(clientHeight_));
    window_->setCentralWidget(client_);
    focused_ = nullptr;
    placed_ = false;
    try {
        createControls();
        fitWindow();
        Form_Load();
    } catch (...) {
        if (state_ == State::Loading) state_ = State::Loaded;
        throw;
    }
    // The load handler may have unloaded the window again: then there is
    // nothing to touch, and the statement that wanted it stops here.
    if (state_ == State::Unloaded) throw std::runtime_error("The window \"" + designCaption_ + "\" closed while it was opening.");
    state_ = State::Loaded;
}

void Form::fitWindow() {
    if (!window_) return;
    client_->setFixedSize(twipsToPixels(clientWidth_), twipsToPixels(clientHeight_));
    window_->adjustSize();
    window_->setFixedSize(window_->sizeHint());
}

void Form::setClientSize(int widthTwips, int heightTwips) {
    clientWidth_ = widthTwips;
    clientHeight_ = heightTwips;
    fitWindow();
}

void Form::move(int leftTwips, int topTwips) {
    ensureLoaded();
    usualLeft_ = twipsToPixels(leftTwips);
    usualTop_ = twipsToPixels(topTwips);
    hasUsualPlace_ = true;
    window_->move(usualLeft_, usualTop_);
    // A window not yet shown opens from here, still inside the screen.
    if (!window_->isVisible()) placed_ = false;
}

void Form::placeOnScreen() {
    if (placed_ || window_->isVisible()) return;
    placed_ = true;
    std::vector<QPoint> taken;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != window_ && w->isVisible() && isFormWindow(w)) taken.push_back(w->frameGeometry().topLeft());
    QScreen* screen = nullptr;
    if (hasUsualPlace_) screen = QGuiApplication::screenAt(QPoint(usualLeft_, usualTop_));
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    // Without a place of its own a window opens at the area's top-left, as
    // desktop windows cascade.
    const QPoint usual = hasUsualPlace_ ? QPoint(usualLeft_, usualTop_) : area.topLeft();
    const QSize frame = window_->size().grownBy(kAssumedFrame);
    window_->move(placeWindow(area, frame, usual, taken));
}

void Form::show() {
    ensureLoaded();
    placeOnScreen();
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void Form::showInactive() {
    ensureLoaded();
    if (window_->isVisible()) return;
    QWidget* active = QApplication::activeWindow();
    placeOnScreen();
    window_->setAttribute(Qt::WA_ShowWithoutActivating, true);
    window_->show();
    window_->setAttribute(Qt::WA_ShowWithoutActivating, false);
    // Not every platform honours the attribute: give the activation back.
    if (active && active != window_) active->activateWindow();
}

void Form::hide() {
    ensureLoaded();
    const bool wasShown = window_->isVisible();
    window_->hide();
    if (wasShown && hiddenHandler_) hiddenHandler_();
}

void Form::unload() {
    if (state_ == State::Unloaded) return;
    Form_Unload();
    for (HandleBase* h : handles_) h->release();
    focused_ = nullptr;
    FormWindow* w = window_;
    window_ = nullptr;
    client_ = nullptr;
    state_ = State::Unloaded;
    const bool wasShown = w->isVisible();
    w->hide();
    // The handler that unloads may belong to one of these controls.
    w->deleteLater();
    std::erase_if(unloaded_, [](const QPointer<QMainWindow>& p) { return p.isNull(); });
    unloaded_.emplace_back(w);
    if (wasShown && hiddenHandler_) hiddenHandler_();
}

bool Form::closeAllowed() {
    // A fault while asking keeps the window: nothing is lost by staying open.
    bool allowed = false;
    guarded([&] { allowed = Form_QueryUnload(); });
    return allowed;
}

void Form::closedByUser() {
    guarded([this] { unload(); });
}

void Form::activated() {
    guarded([this] { Form_Activate(); });
}

bool Form::isVisible() const { return window_ && window_->isVisible(); }

QMainWindow* Form::window() const { return window_; }

bool Form::isFormWindow(const QWidget* w) { return dynamic_cast<const FormWindow*>(w) != nullptr; }

std::string Form::caption() {
    ensureLoaded();
    return window_->windowTitle().toStdString();
}

void Form::setCaption(const std::string& text) {
    ensureLoaded();
    window_->setWindowTitle(QString::fromStdString(text));
}

Pointer Form::pointer() {
    ensureLoaded();
    // Read from the window, which the handler guard may have reset.
    if (!window_->testAttribute(Qt::WA_SetCursor)) return Pointer::Default;
    switch (window_->cursor().shape()) {
        case Qt::WaitCursor: return Pointer::Hourglass;
        case Qt::CrossCursor: return Pointer::Cross;
        default: return Pointer::Default;
    }
}

void Form::setPointer(Pointer p) {
    ensureLoaded();
    switch (p) {
        case Pointer::Default: window_->unsetCursor(); break;
        case Pointer::Hourglass: window_->setCursor(Qt::WaitCursor); break;
        case Pointer::Cross: window_->setCursor(Qt::CrossCursor); break;
    }
}

QImage Form::image() {
    ensureLoaded();
    return client_->grab().toImage();
}

void Form::setPicture(const QImage& image) {
    ensureLoaded();
    QPalette p = client_->palette();
    p.setBrush(QPalette::Window, QBrush(image));
    client_->setPalette(p);
    client_->setAutoFillBackground(true);
}

void Form::printForm() { dialogs_.printImage(image()); }

void Form::msgBox(const std::string& text, const std::string& title, MessageIcon icon) const {
    dialogs_.message(text, title.empty() ? dialogs_.programName : title, icon);
}

std::string Form::inputBox(const std::string& prompt, const std::string& title) const {
    return dialogs_.input(prompt, title.empty() ? dialogs_.programName : title);
}

void Form::guarded(const std::function<void()>& handler) const { runHandler(dialogs_, handler); }

QWidget* Form::parentFor(Control* container) {
    if (container && container->container()) return container->container();
    return client_;
}

void Form::place(Control& c, const Twips& at) { c.setGeometry(at); }

Menu& Form::makeMenu(Ctl<Menu>& handle, const std::string& caption, Menu* parent) {
    // The menu bar stays in the window on every desktop, so the layout in twips holds.
    window_->menuBar()->setNativeMenuBar(false);
    Menu* m = parent ? new Menu(*this, *parent, caption) : new Menu(*this, window_->menuBar(), caption);
    handle.bind(m);
    return *m;
}

void Form::addMenuSeparator(Menu& parent) { parent.addSeparator(); }

}  // namespace qx::ui
