#pragma once
// Combo box and list box.  Writing a combo box's Text or either control's
// ListIndex from code runs no Click.  A combo box runs Click when the user
// picks an item (and Change when the user types in it); a list box runs
// Click whenever the user clicks a row, the selected row too, or moves the
// selection with the keys.  A combo box's KeyPress sees the keys typed into it.  List rows are fixed-width text (monospace).

#include <functional>
#include <string>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "platform/control.h"

class QComboBox;
class QListWidget;

namespace qx::ui {

class ComboBox : public Control {
public:
    ComboBox(Form& form, QWidget* parent);

    void addItem(const std::string& item);
    void removeItem(int index);
    void clear();
    int listCount() const;
    std::string list(int index) const;
    int listIndex() const;  // -1 when the text is no item
    void setListIndex(int index);
    std::string text() const;
    void setText(const std::string& text);
    // A list-only combo box takes no typed text.
    void setEditable(bool on);

    std::function<void()> onClick;
    std::function<void()> onChange;
    // Every typed character, as a text box's KeyPress: set keyAscii to 0 to
    // consume the key, or replace it.
    std::function<void(int& keyAscii)> onKeyPress;

protected:
    QWidget* focusTarget() const override;
    bool keyPressed(QKeyEvent& e) override;

private:
    QComboBox* combo() const;
};

class ListBox : public Control {
public:
    ListBox(Form& form, QWidget* parent);

    void addItem(const std::string& item);
    // Appends many rows at once: far faster than row by row for long lists.
    void addItems(const std::vector<std::string>& items);
    void removeItem(int index);
    void clear();
    int listCount() const;
    std::string list(int index) const;
    void setList(int index, const std::string& text);
    int listIndex() const;  // -1 when none is selected
    void setListIndex(int index);
    bool selected(int index) const;
    void setSelected(int index, bool on);
    // Colours one row's text (a red row marks a choice).
    void setItemColor(int index, Color c);
    int topIndex() const;
    void setTopIndex(int index);

    std::function<void()> onClick;
    std::function<void()> onDblClick;

private:
    QListWidget* view() const;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool changedByPress_ = false;
    int reportedRow_ = -1;  // the row whose choice has run Click
    // Compared, never called: the filter also sees the events the list sends
    // while it is being destroyed, when it is no longer a list.
    QPointer<QWidget> viewport_;
};

}  // namespace qx::ui
