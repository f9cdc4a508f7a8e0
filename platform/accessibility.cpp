/*
 * Turns captions into one-line accessible names and installs a Qt accessibility factory that
 * presents every QRadioButton through OptionButtonAccessible. Qt asks the factory about each
 * object by class name, and the factory builds an interface only for a real QRadioButton. That
 * interface reports the radio-button role and the checked state. It routes press and toggle to a
 * real click, so the button's own clicked handling runs.
 */
#include "platform/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QRadioButton>
#include <QRegularExpression>

namespace qx::ui {

QString oneLineCaption(const std::string& caption) {
    // The pattern takes a run of line breaks with the blanks and tabs on either side, so "Show
    // \r\n  all" becomes "Show all"; being static, it is compiled once.
    static const QRegularExpression lineBreak(QStringLiteral("[ \\t]*[\\r\\n]+[ \\t]*"));
    return QString::fromStdString(caption).replace(lineBreak, QStringLiteral(" ")).trimmed();
}

void setAccessibleCaption(QWidget* widget, const std::string& caption) {
    widget->setAccessibleName(oneLineCaption(caption));
}

namespace {

// An option button as assistive technology sees it: a radio button, checked
// or not, named by its caption as one line, pressed by its default action.
class OptionButtonAccessible : public QAccessibleWidget {
public:
    explicit OptionButtonAccessible(QRadioButton* b) : QAccessibleWidget(b, QAccessible::RadioButton) {}

    QString text(QAccessible::Text t) const override {
        // With no accessible name set, the shown text is used instead, with its wrap breaks as
        // blanks and its '&' mnemonic markers removed.
        if (t == QAccessible::Name && button()->accessibleName().isEmpty())
            return QString(button()->text()).replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('&'));
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        // Read from the button on every query, so the state follows setValue even while its
        // signals are blocked.
        s.checked = button()->isChecked();
        return s;
    }
    // Press comes first in the list, so it is the default action.
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString& name) override {
        // Both actions call click(), which emits clicked, so the option button turns on, clears
        // its siblings and runs Click as a user click would.
        if (name == pressAction() || name == toggleAction())
            button()->click();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    QRadioButton* button() const { return static_cast<QRadioButton*>(widget()); }
};

QAccessibleInterface* optionButtonFactory(const QString& className, QObject* object) {
    // Returning null for every other class leaves those objects to Qt's other factories and
    // built-in interfaces.
    if (className != QLatin1String("QRadioButton")) return nullptr;
    auto* b = qobject_cast<QRadioButton*>(object);
    return b ? new OptionButtonAccessible(b) : nullptr;
}

}  // namespace

void exposeOptionButtonsAsRadioButtons() {
    // Qt keeps one entry per factory function.
    QAccessible::installFactory(optionButtonFactory);
}

}  // namespace qx::ui
