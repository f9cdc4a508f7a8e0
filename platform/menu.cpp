/*
 * Makes each item a QAction on the menu bar or on its parent's drop-down, whose trigger runs Click
 * through the form. An item becomes a drop-down when its first child or separator is added: a
 * QMenu's action replaces its plain action at the same place, and action_ then names that menu's
 * action for caption, visibility, enabling and checking.
 */
#include "platform/menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/form.h"

namespace qx::ui {

Menu::Menu(Form& form, QMenuBar* bar, const std::string& caption) : QObject(bar), form_(form), host_(bar) {
    action_ = bar->addAction(QString::fromStdString(caption));
    connectAction();
}

Menu::Menu(Form& form, Menu& parent, const std::string& caption) : QObject(&parent), form_(form) {
    host_ = parent.submenu();
    action_ = static_cast<QMenu*>(host_)->addAction(QString::fromStdString(caption));
    connectAction();
}

void Menu::connectAction() {
    QObject::connect(action_, &QAction::triggered, this, [this] { click(); });
}

QMenu* Menu::submenu() {
    if (submenu_) return submenu_;
    // The item gets sub-items: it becomes a drop-down in place.
    submenu_ = new QMenu(action_->text(), host_);
    QAction* old = action_;
    action_ = submenu_->menuAction();
    host_->insertAction(old, action_);
    // Visibility and enabling carry over; the caption came over as the menu's title.
    action_->setVisible(old->isVisible());
    action_->setEnabled(old->isEnabled());
    host_->removeAction(old);
    old->deleteLater();
    return submenu_;
}

void Menu::addSeparator() { submenu()->addSeparator(); }

std::string Menu::caption() const { return action_->text().toStdString(); }
void Menu::setCaption(const std::string& text) { action_->setText(QString::fromStdString(text)); }
bool Menu::visible() const { return action_->isVisible(); }
void Menu::setVisible(bool on) { action_->setVisible(on); }
bool Menu::enabled() const { return action_->isEnabled(); }
void Menu::setEnabled(bool on) { action_->setEnabled(on); }
bool Menu::checked() const { return action_->isChecked(); }

void Menu::setChecked(bool on) {
    // Qt ignores setChecked on an action that is not checkable.
    action_->setCheckable(true);
    action_->setChecked(on);
}

void Menu::click() {
    if (onClick) form_.guarded(onClick);
}

}  // namespace qx::ui
