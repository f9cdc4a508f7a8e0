// The program's own Qt dialogs, driven by key presses and mouse clicks as a
// user's hand would: the save dialog's question before it replaces a file.

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

#include "platform/qt_dialogs.h"
#include "tests/support/temp_documents.h"

namespace qx::test {
namespace {

// Acts on the modal boxes as they come up, one step each; a step waits until
// its box is the active modal one.  A box that never comes is closed, so a
// fault shows as a failure, not a hang.
class Hand {
public:
    // Looks at the modal box; returns the action to take on it, or none to wait.
    using Step = std::function<std::function<void()>(QWidget* modal)>;
    explicit Hand(std::deque<Step> steps) : steps_(std::move(steps)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start(20);
    }
    bool finished() const { return steps_.empty(); }

private:
    void tick() {
        QWidget* modal = QApplication::activeModalWidget();
        std::function<void()> act;
        if (!steps_.empty() && modal) act = steps_.front()(modal);
        if (act) {
            steps_.pop_front();
            idle_ = 0;
            // Acted on later: a key that opens the next box waits in that box's
            // loop, and this timer must go on ticking meanwhile.
            QTimer::singleShot(0, act);
        } else if (++idle_ > 500 && modal) {  // 10 s without a step
            if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
        }
    }
    std::deque<Step> steps_;
    QTimer timer_;
    int idle_ = 0;
};

Hand::Step pressInFileDialog(Qt::Key key) {
    return [key](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog || !dialog->isVisible()) return std::function<void()>();
        return std::function<void()>([dialog, key] { QTest::keyClick(dialog->focusWidget(), key); });
    };
}
Hand::Step pressEnterInFileDialog() { return pressInFileDialog(Qt::Key_Return); }
Hand::Step pressEscapeInFileDialog() { return pressInFileDialog(Qt::Key_Escape); }

Hand::Step answerReplaceQuestion(QMessageBox::StandardButton answer, QString* textSeen) {
    return [=](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QAbstractButton* button = box && box->isVisible() ? box->button(answer) : nullptr;
        if (!button) return std::function<void()>();
        *textSeen = box->text();
        return std::function<void()>([button] { QTest::mouseClick(button, Qt::LeftButton); });
    };
}

// Notes any question box that comes up and closes it: a step for a dialog
// that must not ask.
Hand::Step noteAnyQuestion(bool* asked) {
    return [asked](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) return std::function<void()>();
        *asked = true;
        return std::function<void()>([box] { box->reject(); });
    };
}

struct QtSaveDialog : ::testing::Test {
    TempDocuments docs;
    ui::QtDialogs dialogs{docs.root()};
    std::string existing = docs.write("pattern.bmp", "image bytes");

    std::string save(const std::string& proposed) {
        ui::FileRequest r;
        r.kind = ui::FileDialogKind::Save;
        r.initDir = docs.root();
        r.fileName = proposed;
        return dialogs.chooseFile(r);
    }
};

TEST_F(QtSaveDialog, NoToReplaceReturnsToTheDialogAndWritesNothing) {
    QString question;
    Hand hand({pressEnterInFileDialog(), answerReplaceQuestion(QMessageBox::No, &question), pressEscapeInFileDialog()});
    EXPECT_EQ(save(existing), "");
    EXPECT_TRUE(hand.finished());
    EXPECT_TRUE(question.contains("pattern.bmp")) << question.toStdString();
    EXPECT_EQ(docs.read("pattern.bmp"), "image bytes");
}

TEST_F(QtSaveDialog, YesToReplaceReturnsTheFile) {
    QString question;
    Hand hand({pressEnterInFileDialog(), answerReplaceQuestion(QMessageBox::Yes, &question)});
    EXPECT_EQ(save(existing), existing);
    EXPECT_TRUE(hand.finished());
}

// A save that adds ".bmp" to the chosen name asks about the file it will
// write, and a file of the name as typed, which it never writes, is no question.
TEST_F(QtSaveDialog, AsksAboutTheFileWithTheExtensionTheSaveAdds) {
    ui::FileRequest r;
    r.kind = ui::FileDialogKind::Save;
    r.initDir = docs.root();
    r.fileName = docs.path("pattern");
    r.savedAs = [](const std::string& chosen) { return chosen + ".bmp"; };

    QString question;
    Hand no({pressEnterInFileDialog(), answerReplaceQuestion(QMessageBox::No, &question), pressEscapeInFileDialog()});
    EXPECT_EQ(dialogs.chooseFile(r), "");
    EXPECT_TRUE(no.finished());
    EXPECT_EQ(question.toStdString(), "pattern.bmp already exists.\nDo you want to replace it?");

    Hand yes({pressEnterInFileDialog(), answerReplaceQuestion(QMessageBox::Yes, &question)});
    EXPECT_EQ(dialogs.chooseFile(r), docs.path("pattern"));
    EXPECT_TRUE(yes.finished());

    r.fileName = existing;  // "pattern.bmp" itself would be written as "pattern.bmp.bmp"
    bool asked = false;
    Hand none({pressEnterInFileDialog(), noteAnyQuestion(&asked)});
    EXPECT_EQ(dialogs.chooseFile(r), existing);
    EXPECT_FALSE(asked);
    EXPECT_EQ(docs.read("pattern.bmp"), "image bytes");
}

TEST_F(QtSaveDialog, ANewNameIsTakenWithoutAQuestion) {
    const std::string fresh = docs.path("Corrector_Standard");
    bool asked = false;
    Hand hand({pressEnterInFileDialog(), noteAnyQuestion(&asked)});
    EXPECT_EQ(save(fresh), fresh);
    EXPECT_FALSE(asked);
}

TEST_F(QtSaveDialog, AnOpenDialogTakesAnExistingFileWithoutAQuestion) {
    bool asked = false;
    Hand hand({pressEnterInFileDialog(), noteAnyQuestion(&asked)});
    ui::FileRequest r;
    r.initDir = docs.root();
    r.fileName = existing;
    EXPECT_EQ(dialogs.chooseFile(r), existing);
    EXPECT_FALSE(asked);
}

// The box as it comes up: wide enough for its whole title, and a long text
// still sets the width on its own.
TEST(QtMessageBox, IsWideEnoughForItsTitle) {
    struct Case { std::string text; std::string title; };
    for (const Case& c : {Case{"DET=0", "ERROR"}, Case{"DET=0", "Camera parameter file of the analysis window"},
                          Case{"1", "Quolix6"}, Case{std::string(120, 'x'), "E"}}) {
        QMessageBox box;
        ui::QtDialogs::composeMessage(box, c.text, c.title, ui::MessageIcon::Exclamation);
        QTimer::singleShot(0, &box, [&box] { box.done(0); });
        box.exec();  // laid out and shown as message() shows it
        const QFontMetrics plain(box.font());
        EXPECT_GE(box.width(), ui::QtDialogs::titleBarWidth(box.windowTitle(), box.font())) << c.title;
        EXPECT_GT(ui::QtDialogs::titleBarWidth(box.windowTitle(), box.font()),
                  plain.horizontalAdvance(QString::fromStdString(c.title)) + 100);
        EXPECT_EQ(box.text().toStdString(), c.text);
    }
}


// ---- Yes / No / Cancel --------------------------------------------------------

Hand::Step actOnQuestion(std::function<void(QMessageBox*)> act, QString* textSeen) {
    return [=](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box || !box->isVisible()) return std::function<void()>();
        *textSeen = box->text();
        return std::function<void()>([box, act] { act(box); });
    };
}

TEST(QtQuestion, EachButtonGivesItsAnswerAndEscapeCancels) {
    TempDocuments docs;
    ui::QtDialogs dialogs{docs.root()};
    struct Case {
        const char* name;
        std::function<void(QMessageBox*)> act;
        ui::Answer answer;
    };
    const auto press = [](QMessageBox::StandardButton b) {
        return [b](QMessageBox* box) { QTest::mouseClick(box->button(b), Qt::LeftButton); };
    };
    const Case cases[] = {
        {"Yes", press(QMessageBox::Yes), ui::Answer::Yes},
        {"No", press(QMessageBox::No), ui::Answer::No},
        {"Cancel", press(QMessageBox::Cancel), ui::Answer::Cancel},
        {"Escape", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, ui::Answer::Cancel},
        {"Enter takes Yes", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }, ui::Answer::Yes},
    };
    for (const Case& c : cases) {
        QString seen;
        Hand hand({actOnQuestion(c.act, &seen)});
        EXPECT_EQ(dialogs.ask("Save changes to Si?", "Quolix6"), c.answer) << c.name;
        EXPECT_TRUE(hand.finished()) << c.name;
        EXPECT_EQ(seen.toStdString(), "Save changes to Si?");
    }
}

}  // namespace
}  // namespace qx::test
