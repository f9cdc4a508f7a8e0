// Scripted dialogs, the common dialog, the printer and the handler guard.

#include <QMainWindow>
#include <QTest>
#include <gtest/gtest.h>

#include "crystal/number_text.h"

#include "crystal/numbers.h"
#include "platform/handler_guard.h"
#include "platform/qt_dialogs.h"
#include "tests/platform/sample_form.h"

namespace qx::test {
namespace {

// Tests the dialog layer through ScriptedDialogs, which hands back queued answers and records each
// request, and the guard that wraps event handlers. Each fixture holds one ScriptedDialogs and a
// SampleForm built on it. The form's common dialog, message and input boxes, printer and handler
// errors therefore all land in the lists the tests inspect. When a queue of answers is empty, the
// answer is a cancel: an empty string or false. The guard tests show that an error thrown inside a
// handler stops that handler, becomes one message box and leaves handlerDepth at zero, while a
// call made outside any handler lets the error through.
struct DialogTest : ::testing::Test {
    ScriptedDialogs dialogs;
    SampleForm form{dialogs};
};

TEST_F(DialogTest, CommonDialogTakesTheScriptedAnswer) {
    // The second, empty answer is the one showSave receives below; the common dialog treats it as
    // a cancel and blanks fileName.
    dialogs.files = {"/data/Camera_1", ""};
    CommonDialog& d = *form.CommonDialog1;
    d.initDir = "/data";
    d.fileName = "/data/Camera_0";
    d.filter = "bmp|*.bmp|";
    // Open takes the first scripted file and records initDir, the fileName and the filter as they
    // stood before the call.
    d.showOpen();
    EXPECT_EQ(d.fileName, "/data/Camera_1");
    // fileTitle is the last path component of fileName, so "/data/Camera_1" gives "Camera_1".
    EXPECT_EQ(d.fileTitle(), "Camera_1");
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].kind, FileDialogKind::Open);
    EXPECT_EQ(dialogs.fileRequests[0].initDir, "/data");
    EXPECT_EQ(dialogs.fileRequests[0].fileName, "/data/Camera_0");
    EXPECT_EQ(dialogs.fileRequests[0].filter, "bmp|*.bmp|");
    d.showSave();  // cancelled
    EXPECT_EQ(d.fileName, "");
    EXPECT_EQ(d.fileTitle(), "");
    EXPECT_EQ(dialogs.fileRequests[1].kind, FileDialogKind::Save);
    // The save request carries the name chosen by the open call, so fileName stays between shows
    // until a cancel empties it.
    EXPECT_EQ(dialogs.fileRequests[1].fileName, "/data/Camera_1");  // kept between uses
}

TEST_F(DialogTest, PrintSetupMessageAndInputBoxes) {
    // There is one scripted answer, so the first print setup returns true and the second finds the
    // queue empty and reports a cancel.
    dialogs.printSetups = {true};
    form.CommonDialog1->flags = 64;
    EXPECT_TRUE(form.CommonDialog1->showPrinter());
    EXPECT_FALSE(form.CommonDialog1->showPrinter());  // nothing scripted: cancelled
    EXPECT_EQ(dialogs.printSetupCount, 2);

    dialogs.inputs = {"2.5"};
    EXPECT_EQ(form.inputBox("Dmin ?", "Input"), "2.5");
    // The queue is empty now, so this box returns an empty string as a cancel, yet its prompt and
    // title are still recorded.
    EXPECT_EQ(form.inputBox("Dmin ?", "Input"), "");
    EXPECT_EQ(dialogs.inputPrompts, (std::vector<std::string>{"Dmin ?", "Dmin ?"}));
    EXPECT_EQ(dialogs.inputTitles, (std::vector<std::string>{"Input", "Input"}));
    dialogs.inputPrompts.clear();

    // A second form sharing the same dialogs and never touched, used to show that msgBox and
    // inputBox run without loading it.
    SampleForm unloaded(dialogs);
    unloaded.msgBox("DET=0", "ERROR");
    (void)unloaded.inputBox("x", "y");
    EXPECT_FALSE(unloaded.isLoaded());  // message and input boxes do not load a window
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "DET=0");
    EXPECT_EQ(dialogs.messages[0].title, "ERROR");
    // The box is recorded with the exclamation icon although the call names none.
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Exclamation);
}

struct ZoneCase {
    std::vector<std::string> items;
    std::string line;
};
// Prints the expected line so that a failing parameter is identified by its output.
std::ostream& operator<<(std::ostream& os, const ZoneCase& c) { return os << "\"" << c.line << "\""; }
class PrintZones : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(PrintZones, EachItemStartsInTheNextZone) { EXPECT_EQ(printZoneLine(GetParam().items), GetParam().line); }

// Zones are 14 columns wide. "Fe1" plus 11 spaces puts " 1" at column 14, and 13 x's need one
// space to reach 14. 14 x's already fill their zone, so 14 more spaces move "y" to column 28. A
// single item gets no padding, and no items give an empty line.
INSTANTIATE_TEST_SUITE_P(Lines, PrintZones,
                         ::testing::Values(ZoneCase{{"Fe1", " 1"}, "Fe1" + std::string(11, ' ') + " 1"},
                                           ZoneCase{{"a", "b", "c"}, "a" + std::string(13, ' ') + "b" + std::string(13, ' ') + "c"},
                                           ZoneCase{{std::string(13, 'x'), "y"}, std::string(13, 'x') + " y"},
                                           ZoneCase{{std::string(14, 'x'), "y"}, std::string(14, 'x') + std::string(14, ' ') + "y"},
                                           ZoneCase{{"only"}, "only"}, ZoneCase{{}, ""}));

TEST_F(DialogTest, PrinterSendsTheDocumentAtEndDoc) {
    Printer printer(dialogs);
    // print makes one zone line from the three items and printLine adds a second line; both wait
    // in the printer until endDoc.
    printer.print({"Fe1", "Fe", " 1"});
    printer.printLine("last");
    EXPECT_TRUE(dialogs.documents.empty());
    // endDoc hands all pending lines to the dialogs as a single document.
    printer.endDoc();
    ASSERT_EQ(dialogs.documents.size(), 1u);
    EXPECT_EQ(dialogs.documents[0].size(), 2u);
    EXPECT_EQ(dialogs.documents[0][1], "last");
    printer.endDoc();  // nothing pending: nothing printed
    EXPECT_EQ(dialogs.documents.size(), 1u);
}

TEST_F(DialogTest, PrintFormSendsTheWindowImage) {
    form.printForm();
    ASSERT_EQ(dialogs.images.size(), 1u);
    // The image is the form's client area, 600 by 600 pixels for SampleForm, the size the
    // lifecycle tests read from client().
    EXPECT_EQ(dialogs.images[0].size(), QSize(600, 600));
}

TEST_F(DialogTest, QtFilterForm) {
    // qtFilter turns "description|pattern|" pairs into Qt's "description (pattern)" entries joined
    // by ";;". A trailing bar adds no empty entry, and an empty filter stays empty.
    EXPECT_EQ(QtDialogs::qtFilter("bmp|*.bmp|").toStdString(), "bmp (*.bmp)");
    EXPECT_EQ(QtDialogs::qtFilter("Text|*.txt|All|*.*").toStdString(), "Text (*.txt);;All (*.*)");
    EXPECT_EQ(QtDialogs::qtFilter("").toStdString(), "");
}

TEST_F(DialogTest, PdfFallbackLiesBelowTheDocumentsRoot) {
    QtDialogs real("/home/u/Documents");
    // rfind at position 0 is a prefix test: the fallback must start with the documents root given
    // to the constructor, then a fixed Printouts folder and a "Printout-" name.
    EXPECT_EQ(real.pdfFallbackPath().rfind("/home/u/Documents/Quolix/Printouts/Printout-", 0), 0u);
}

TEST_F(DialogTest, GuardShowsALimitErrorAndStopsTheHandler) {
    bool after = false;
    // Int16 checks its arithmetic: 30000 + 5000 exceeds its range and throws, as the "Overflow"
    // message shows, so after stays false.
    form.Command1->onClick = [&] {
        Int16 n = 30000;
        n += 5000;
        after = true;
    };
    // A real mouse click reaches onClick through the widget, so the guard around the handler is
    // the one that catches the error.
    QTest::mouseClick(form.Command1->widget(), Qt::LeftButton);
    EXPECT_FALSE(after);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Overflow");
    EXPECT_EQ(dialogs.messages[0].title, "Quolix6");
    // The guard's nesting count is back at zero after the throw.
    EXPECT_EQ(dialogs.handlerDepth, 0);
}

TEST_F(DialogTest, AScriptThatRunsOutOfAnswersEndsARepeatedQuestion) {
    // A handler that asks until it gets a positive number, as the Dmin box does.
    int asked = 0;
    // leadingNumber of "" and of "0" is not positive, and every cancel returns an empty string, so
    // the loop ends only when the script gives up.
    form.Command1->onClick = [&] {
        while (leadingNumber(form.inputBox("again?")) <= 0) ++asked;
    };
    dialogs.inputs = {"", "0"};
    // Once the queue is empty, five more empty answers are given as cancels; the next request ends
    // the handler with a message saying the script ran out.
    dialogs.cancelledInputLimit = 5;
    form.Command1->click();
    EXPECT_EQ(asked, 2 + 5);  // two scripted answers, then five cancels
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("ran out of input-box answers"), std::string::npos);
}

TEST_F(DialogTest, GuardAndUntitledBoxesCarryTheProgramName) {
    // programName replaces the default title both in the guard's error box and in any box called
    // without a title.
    dialogs.programName = "corrector";
    form.Command1->onClick = [&] { throw LimitError("Overflow"); };
    form.Command1->click();
    form.msgBox("plain");
    (void)form.inputBox("n ?");
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].title, "corrector");
    EXPECT_EQ(dialogs.messages[1].title, "corrector");
    // inputBox("n ?") is given no title, so it takes programName.
    EXPECT_EQ(dialogs.inputTitles, std::vector<std::string>{"corrector"});
}

TEST_F(DialogTest, AnErrorInANestedChangeStopsTheOuterHandlerWithOneMessage) {
    std::vector<std::string> log;
    // The change handler throws when setText fires it from inside the click handler.
    form.Text1->onChange = [&] { throw LimitError("The file x cannot be read."); };
    form.Command1->onClick = [&] {
        log.push_back("before");
        form.Text1->setText("1");
        log.push_back("after");
    };
    form.Command1->click();
    // "after" is missing: the error escaping the nested change handler unwinds the click handler
    // too, and only one message is shown, not one per level.
    EXPECT_EQ(log, std::vector<std::string>{"before"});
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "The file x cannot be read.");
}

TEST_F(DialogTest, GuardReportsOtherFailuresAndRestoresThePointer) {
    form.show();
    form.Command1->onClick = [&] {
        // The handler leaves the hourglass set when it throws.
        form.setPointer(Pointer::Hourglass);
        throw std::runtime_error("boom");
    };
    form.Command1->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("boom"), std::string::npos);
    // The guard resets the pointer, so an error does not leave the window with a wait cursor.
    EXPECT_NE(form.window()->cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(form.pointer(), Pointer::Default);
}

TEST_F(DialogTest, GuardLetsCodeOutsideHandlersSeeErrors) {
    // A test or a caller calling a change handler directly gets the error.
    form.Text1->onChange = [&] { throw LimitError("Overflow"); };
    // setText called from test code, with no handler running, lets the LimitError out instead of
    // showing a box.
    EXPECT_THROW(form.Text1->setText("x"), LimitError);
    EXPECT_TRUE(dialogs.messages.empty());
}

}  // namespace
}  // namespace qx::test
