/*
 * Wraps a Qt combo box and a Qt list widget as form controls. Methods that change items, the
 * current item or the text from code block the widget's signals, so the handlers connected in the
 * constructors and in setEditable run for user actions. The list box joins two Qt signals and a
 * viewport mouse filter through reportedRow_ and changedByPress_, so each user choice runs Click
 * once. Positions count from 0, with -1 for none.
 */
#include "platform/lists.h"

#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <stdexcept>

#include "platform/colors.h"
#include "platform/key_codes.h"

namespace qx::ui {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

ComboBox::ComboBox(Form& form, QWidget* parent) : Control(form, new QComboBox(parent)) {
    setEditable(true);
    // Qt sends activated only for a user's pick, so an item chosen from code runs no Click.
    QObject::connect(combo(), &QComboBox::activated, this, [this](int) { fire(onClick); });
}

QComboBox* ComboBox::combo() const { return static_cast<QComboBox*>(widget()); }

void ComboBox::setEditable(bool on) {
    // The typing box exists once; wiring it again would run Change twice.
    if (on == combo()->isEditable()) return;
    combo()->setEditable(on);
    if (!on) return;
    combo()->setInsertPolicy(QComboBox::NoInsert);
    combo()->setCompleter(nullptr);
    watch(combo()->lineEdit());
    // textEdited comes from user edits and not from setEditText, so text set from code runs no
    // Change.
    QObject::connect(combo()->lineEdit(), &QLineEdit::textEdited, this, [this](const QString&) { fire(onChange); });
}

QWidget* ComboBox::focusTarget() const { return combo()->isEditable() ? static_cast<QWidget*>(combo()->lineEdit()) : widget(); }

// A key with no character, or a box without KeyPress, passes with false. For a typed 'a' (97): a
// handler that leaves 97 gives false; one that sets 0 gives true and nothing goes in; one that
// sets 65 gives true and inserts 'A' instead.
bool ComboBox::keyPressed(QKeyEvent& e) {
    const int typed = keyAsciiOf(e);
    if (typed < 0 || !onKeyPress) return false;
    int k = typed;
    fire([&] { onKeyPress(k); });
    if (k == typed) return false;
    // The typed replacement is an edit: the typing line reports its Change.
    if (k != 0 && combo()->isEditable()) combo()->lineEdit()->insert(QString(QChar(k)));
    return true;
}

void ComboBox::addItem(const std::string& item) {
    const QSignalBlocker quiet(combo());
    // Qt makes the first item added to an empty list current and shows its text, so an editable
    // box showing typed '12' would show 'A' after adding 'A'; the text read here is written back.
    const QString keep = combo()->currentText();
    combo()->addItem(q(item));
    // Adding an item never changes the text shown.
    if (combo()->isEditable()) combo()->setEditText(keep);
}

void ComboBox::removeItem(int index) {
    const QSignalBlocker quiet(combo());
    combo()->removeItem(index);
}

void ComboBox::clear() {
    const QSignalBlocker quiet(combo());
    combo()->clear();
}

int ComboBox::listCount() const { return combo()->count(); }
std::string ComboBox::list(int index) const { return combo()->itemText(index).toStdString(); }

// Qt keeps the current index while the user types, so it counts only when its item's text is the
// shown text: with item 0 'Red' current and 'Re' typed, this gives -1.
int ComboBox::listIndex() const {
    const int i = combo()->currentIndex();
    if (i >= 0 && combo()->itemText(i) == combo()->currentText()) return i;
    return -1;
}

void ComboBox::setListIndex(int index) {
    if (index < -1 || index >= listCount()) throw std::out_of_range("list index out of range");
    const QSignalBlocker quiet(combo());
    combo()->setCurrentIndex(index);
    if (index < 0 && combo()->isEditable()) combo()->setEditText(QString());
}

std::string ComboBox::text() const { return combo()->currentText().toStdString(); }

// Without an exact match an editable box keeps its old index but shows the new text, so listIndex
// gives -1; a list-only box gets index -1 and shows no item.
void ComboBox::setText(const std::string& text) {
    const QSignalBlocker quiet(combo());
    const int i = combo()->findText(q(text), Qt::MatchExactly);
    if (combo()->isEditable()) {
        if (i >= 0) combo()->setCurrentIndex(i);
        combo()->setEditText(q(text));
    } else {
        combo()->setCurrentIndex(i);
    }
}

ListBox::ListBox(Form& form, QWidget* parent) : Control(form, new QListWidget(parent)) {
    QFont mono("DejaVu Sans Mono");
    mono.setStyleHint(QFont::Monospace);
    mono.setFixedPitch(true);
    mono.setPointSizeF(widget()->font().pointSizeF());
    view()->setFont(mono);
    view()->setSelectionMode(QAbstractItemView::SingleSelection);
    view()->setUniformItemSizes(true);
    viewport_ = view()->viewport();
    viewport_->installEventFilter(this);
    // A mouse press moves the current row first and selects it afterwards;
    // the arrow keys select first and move the current row afterwards.
    // Click runs once both have followed, so it sees the row the user chose.
    // One choice may send both signals; it runs Click once.
    const auto rowChosen = [this] {
        // A press on row 3 with row 1 chosen: currentRowChanged finds row 3 not yet selected and
        // clears reportedRow_; itemSelectionChanged then finds it selected, records it and runs
        // Click.
        const int row = view()->currentRow();
        if (row < 0 || !view()->item(row)->isSelected()) {
            reportedRow_ = -1;
            return;
        }
        if (row == reportedRow_) return;
        reportedRow_ = row;
        changedByPress_ = true;
        fire(onClick);
    };
    QObject::connect(view(), &QListWidget::currentRowChanged, this, rowChosen);
    QObject::connect(view(), &QListWidget::itemSelectionChanged, this, rowChosen);
    QObject::connect(view(), &QListWidget::itemClicked, this, [this](QListWidgetItem*) {
        // A press that changed the row has run Click already.
        if (!changedByPress_) fire(onClick);
        changedByPress_ = false;
    });
    QObject::connect(view(), &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { fire(onDblClick); });
}

QListWidget* ListBox::view() const { return static_cast<QListWidget*>(widget()); }

bool ListBox::eventFilter(QObject* watched, QEvent* event) {
    if (viewport_ && watched == viewport_.data()) {
        // Each press starts unmarked, also clearing a mark a key choice left, so a click on the
        // already selected row runs Click through itemClicked; false lets the list handle the
        // press.
        if (event->type() == QEvent::MouseButtonPress) changedByPress_ = false;
        return false;
    }
    return Control::eventFilter(watched, event);
}

void ListBox::addItem(const std::string& item) {
    const QSignalBlocker quiet(view());
    view()->addItem(q(item));
}

void ListBox::addItems(const std::vector<std::string>& items) {
    QStringList rows;
    rows.reserve(static_cast<qsizetype>(items.size()));
    for (const std::string& item : items) rows.push_back(q(item));
    const QSignalBlocker quiet(view());
    view()->addItems(rows);
}

void ListBox::removeItem(int index) {
    // Later rows move up, so reportedRow_ no longer names the same choice.
    reportedRow_ = -1;
    const QSignalBlocker quiet(view());
    delete view()->takeItem(index);
}

void ListBox::clear() {
    reportedRow_ = -1;
    const QSignalBlocker quiet(view());
    view()->clear();
}

int ListBox::listCount() const { return view()->count(); }

std::string ListBox::list(int index) const {
    const QListWidgetItem* it = view()->item(index);
    return it ? it->text().toStdString() : std::string();
}

void ListBox::setList(int index, const std::string& text) {
    if (QListWidgetItem* it = view()->item(index)) it->setText(q(text));
}

int ListBox::listIndex() const {
    const int row = view()->currentRow();
    return row >= 0 && view()->item(row)->isSelected() ? row : -1;
}

void ListBox::setListIndex(int index) {
    if (index < -1 || index >= listCount()) throw std::out_of_range("list index out of range");
    // The blocked signals never report this choice: after the user chose row 2 and code chose row
    // 5, moving back to row 2 with the keys must still run Click.
    reportedRow_ = -1;
    const QSignalBlocker quiet(view());
    if (index < 0) {
        view()->clearSelection();
        view()->setCurrentRow(-1);
    } else {
        view()->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    }
    view()->viewport()->update();
}

bool ListBox::selected(int index) const {
    const QListWidgetItem* it = view()->item(index);
    return it && it->isSelected();
}

void ListBox::setSelected(int index, bool on) {
    // Clearing acts only on the selected row; clearing any other row changes nothing.
    if (on) {
        setListIndex(index);
    } else if (selected(index)) {
        setListIndex(-1);
    }
}

void ListBox::setItemColor(int index, Color c) {
    if (QListWidgetItem* it = view()->item(index)) it->setForeground(toQColor(c));
}

int ListBox::topIndex() const { return view()->indexAt(QPoint(1, 1)).row(); }

void ListBox::setTopIndex(int index) {
    if (QListWidgetItem* it = view()->item(index)) view()->scrollToItem(it, QAbstractItemView::PositionAtTop);
}

}  // namespace qx::ui
