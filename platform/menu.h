#pragma once
// Menu items.  A top-level item without sub-items acts on Click itself;
// one with sub-items opens them.  Items are made by Form::makeMenu.

#include <QObject>
#include <functional>
#include <string>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace qx::ui {

class Form;

class Menu : public QObject {
public:
    Menu(Form& form, QMenuBar* bar, const std::string& caption);
    Menu(Form& form, Menu& parent, const std::string& caption);

    std::string caption() const;
    void setCaption(const std::string& text);
    bool visible() const;
    void setVisible(bool on);
    bool enabled() const;
    void setEnabled(bool on);
    bool checked() const;
    void setChecked(bool on);
    // Runs Click as a user choice would.
    void click();

    QAction* action() const { return action_; }
    void addSeparator();

    std::function<void()> onClick;

private:
    QMenu* submenu();
    void connectAction();
    Form& form_;
    QWidget* host_ = nullptr;  // the menu bar or the parent's drop-down
    QAction* action_ = nullptr;
    QMenu* submenu_ = nullptr;
};

}  // namespace qx::ui
