// The camera parameters window and the camera parameter file.

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

#include "app/CameraParameters.h"
#include "app/PATTERN3.h"
#include "tests/support/app_fixture.h"
#include "tests/support/failing_disk.h"
#include "tests/support/window_hands.h"

namespace qx::test {
namespace {

// Fixture for the camera parameters window tests; cam() reaches the window through the fixture on
// every call, and setSix fills its six value boxes.
struct CameraWindow : AppTest, WindowHands {
    CameraParameters& cam() { return wb.CameraParameters(); }

    // Box order is acquisition angle, X-shift, Y-shift, detector area, XY-ratio, substrate normal
    // (Text4 is not among them); the next test shows that each setText already stores its value
    // into the camera record.
    void setSix(const char* a, const char* x, const char* y, const char* d, const char* r, const char* s) {
        cam().Text1->setText(a);
        cam().Text2->setText(x);
        cam().Text3->setText(y);
        cam().Text5->setText(d);
        cam().Text6->setText(r);
        cam().Text7->setText(s);
    }
};

// Setting the camera fields directly is enough for the boxes to show them. The expected texts give
// the number format: a leading space for values that are not negative and no zero before the
// point, so 0.25 reads " .25" and -1.5 reads "-1.5".
TEST_F(CameraWindow, LoadHandlerShowsTheValuesAsNumericText) {
    wb.camera.AcqAngle = 35;
    wb.camera.XShiftDeg = -1.5;
    wb.camera.YShiftDeg = 0.25;
    wb.camera.DetArea = 40;
    wb.camera.XYRatio = 1;
    wb.camera.SubNormal = 20;
    EXPECT_EQ(cam().Text1->text(), " 35");
    EXPECT_EQ(cam().Text2->text(), "-1.5");
    EXPECT_EQ(cam().Text3->text(), " .25");
    EXPECT_EQ(cam().Text5->text(), " 40");
    EXPECT_EQ(cam().Text6->text(), " 1");
    EXPECT_EQ(cam().Text7->text(), " 20");
    EXPECT_EQ(cam().caption(), "Camera Parameters");
}

// Each box keeps only the leading number of its text: "2x" stores 2, and "abc", which has no
// leading number, stores 0.
TEST_F(CameraWindow, EachBoxStoresItsLeadingNumberAtOnce) {
    setSix("70.5", "-1.25", "2x", "40.3", "1.1", "abc");
    EXPECT_EQ(wb.camera.AcqAngle, Real(70.5));
    EXPECT_EQ(wb.camera.XShiftDeg, Real(-1.25));
    EXPECT_EQ(wb.camera.YShiftDeg, Real(2));
    EXPECT_EQ(wb.camera.DetArea, Real(40.3));
    EXPECT_EQ(wb.camera.XYRatio, Real(1.1));
    EXPECT_EQ(wb.camera.SubNormal, Real(0));
}

// Deleting the whole text with a key press leaves the box empty and sets the angle to 0; the last
// value, 35, is not kept.
TEST_F(CameraWindow, EmptyingABoxByTypingSetsZero) {
    cam().Text1->setText("35");
    QLineEdit* e = cam().Text1->edit();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    EXPECT_EQ(cam().Text1->text(), "");
    EXPECT_EQ(wb.camera.AcqAngle, Real(0));
}

// Round trip: Command2 saves through the path queued in dialogs.files and writes the six values
// comma-separated on one CRLF line in box order; Command1 loads them back after the record is
// cleared, and no message is raised.
TEST_F(CameraWindow, ASavedFileReadsBackTheSameSixValues) {
    setSix("70.5", "-1.25", "2", "40.3", "1.1", "20");
    const CameraRecord saved = wb.camera.record();
    const std::string path = docs.path("my_camera");
    dialogs.files = {path};
    cam().Command2->click();
    EXPECT_EQ(docs.read("my_camera"), "70.5,-1.25,2,40.3,1.1,20\r\n");
    // A successful save makes the chosen path the remembered CameraFile.
    EXPECT_EQ(wb.camera.CameraFile, path);

    wb.camera.setRecord(CameraRecord{});
    dialogs.files = {path};
    cam().Command1->click();
    const CameraRecord back = wb.camera.record();
    EXPECT_EQ(back.AcqAngle, saved.AcqAngle);
    EXPECT_EQ(back.XShiftDeg, saved.XShiftDeg);
    EXPECT_EQ(back.YShiftDeg, saved.YShiftDeg);
    EXPECT_EQ(back.DetArea, saved.DetArea);
    EXPECT_EQ(back.XYRatio, saved.XYRatio);
    EXPECT_EQ(back.SubNormal, saved.SubNormal);
    // After a load the boxes are refreshed in the same leading-space format.
    EXPECT_EQ(cam().Text5->text(), " 40.3");
    EXPECT_TRUE(dialogs.messages.empty());
}

// With no file queued, both dialogs count as cancelled. Each request starts in the Quolix folder
// under the documents root, and only the last component of the Windows-style CameraFile carries
// over as the proposed file name.
TEST_F(CameraWindow, DialogsStartInTheQuolixFolderWithTheCameraFile) {
    wb.camera.CameraFile = "C:\\My Documents\\Quolix\\Camera_Parameters_New";
    cam().Command1->click();  // cancelled
    cam().Command2->click();  // cancelled
    ASSERT_EQ(dialogs.fileRequests.size(), 2u);
    for (const ui::FileRequest& r : dialogs.fileRequests) {
        EXPECT_EQ(r.initDir, docs.root() + "/Quolix");
        EXPECT_EQ(r.fileName, docs.root() + "/Quolix/Camera_Parameters_New");
    }
    EXPECT_EQ(dialogs.fileRequests[0].kind, ui::FileDialogKind::Open);
    EXPECT_EQ(dialogs.fileRequests[1].kind, ui::FileDialogKind::Save);
}

// Cancelling a save and then a load keeps the remembered name and the values, leaves PATTERN3
// unloaded, and writes no file at the mapped default path.
TEST_F(CameraWindow, CancelledDialogsChangeNothing) {
    setSix("35", "1", "2", "40", "1", "20");
    wb.camera.CameraFile = "C:\\My Documents\\Quolix\\Camera_Parameters_New";
    const CameraRecord before = wb.camera.record();
    cam().Command2->click();
    cam().Command1->click();
    EXPECT_EQ(wb.camera.CameraFile, "C:\\My Documents\\Quolix\\Camera_Parameters_New");
    EXPECT_EQ(wb.camera.AcqAngle, before.AcqAngle);
    EXPECT_FALSE(wb.PATTERN3().isLoaded());
    EXPECT_FALSE(std::filesystem::exists(docs.path("Quolix/Camera_Parameters_New")));
}

// A successful load also loads PATTERN3 without showing it, and copies the angle and both shifts
// into its Text3, Text14 and Text15 in the same number format; the substrate normal, 70 here, goes
// only to the camera record.
TEST_F(CameraWindow, LoadCopiesAngleAndShiftsIntoTheAnalysisWindowLoadingItHidden) {
    docs.write("Quolix/cam2", "12.5,-3,4.25,38,1.2,70\r\n");
    dialogs.files = {docs.path("Quolix/cam2")};
    ASSERT_FALSE(wb.PATTERN3().isLoaded());
    cam().Command1->click();
    EXPECT_TRUE(wb.PATTERN3().isLoaded());
    EXPECT_FALSE(wb.PATTERN3().isVisible());
    EXPECT_EQ(wb.PATTERN3().Text3->text(), " 12.5");
    EXPECT_EQ(wb.PATTERN3().Text14->text(), "-3");
    EXPECT_EQ(wb.PATTERN3().Text15->text(), " 4.25");
    EXPECT_EQ(wb.camera.SubNormal, Real(70));
    EXPECT_EQ(wb.camera.CameraFile, docs.path("Quolix/cam2"));
}

// One file that load must refuse. When create is false no file is written, so the path is missing.
struct BadFile {
    std::string name;
    std::string text;
    bool create;
    std::string fault;  // what the message says is wrong
};
// Prints only the name, so gtest labels a failing parameter by it.
std::ostream& operator<<(std::ostream& os, const BadFile& b) { return os << b.name; }

class CameraBadFile : public CameraWindow, public ::testing::WithParamInterface<BadFile> {};

// For every bad file, load raises exactly one message, which holds both the path and the fault
// fragment, and nothing changes. Text1 keeps "35" as typed rather than a reformatted " 35", which
// shows that the boxes were not refreshed.
TEST_P(CameraBadFile, AFileThatCannotBeReadChangesNothing) {
    setSix("35", "1", "2", "40", "1", "20");
    wb.camera.CameraFile = "C:\\My Documents\\Quolix\\Camera_Parameters_New";
    const CameraRecord before = wb.camera.record();
    if (GetParam().create) docs.write("Quolix/bad", GetParam().text);
    dialogs.files = {docs.path("Quolix/bad")};
    cam().Command1->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find(docs.path("Quolix/bad")), std::string::npos) << dialogs.messages[0].text;
    EXPECT_NE(dialogs.messages[0].text.find(GetParam().fault), std::string::npos) << dialogs.messages[0].text;
    EXPECT_EQ(wb.camera.AcqAngle, before.AcqAngle);
    EXPECT_EQ(wb.camera.SubNormal, before.SubNormal);
    EXPECT_EQ(wb.camera.CameraFile, "C:\\My Documents\\Quolix\\Camera_Parameters_New");
    EXPECT_EQ(cam().Text1->text(), "35");
    EXPECT_FALSE(wb.PATTERN3().isLoaded());
}

// The cases cover a missing file, too few values (3, or 0 from an empty file), text that is not a
// number, more than six values, 1E39 beyond the real range, and numbers in range that make no
// camera. The last group gives the bounds: angle above 0 and below 90, shifts above -90 and below
// 90, detector area above 0 and at most 10000, XY-ratio not 0, substrate normal not 90.
INSTANTIATE_TEST_SUITE_P(Files, CameraBadFile,
                         ::testing::Values(
                             BadFile{"missing", "", false, "not found"},
                             BadFile{"short", "35,0,0\r\n", true, "holds 3 of the six values"},
                             BadFile{"empty", "", true, "holds 0 of the six values"},
                             BadFile{"notes", "Camera of the SEM\r\nset up in May, tilt 70, screen 40 mm\r\n", true,
                                     "\"Camera of the SEM\" on line 1 is not a number"},
                             BadFile{"crystal", "5.4309,5.4309,5.4309,90,90,90,\"F\",227,\"abc\"\r\n1\r\n"
                                                "\"Si1\",\"Si\",1,0,0,0,.5\r\n",
                                     true, "more than the six values"},
                             BadFile{"word", "35,0,0,forty,1,20\r\n", true, "\"forty\" on line 1 is not a number"},
                             BadFile{"bitmap", std::string("BM\x36\x00\x0c\x00\x00\x00\x00\x00\x36\x04\x00\x00", 14), true,
                                     "is not a number"},
                             BadFile{"huge", "1E39,0,0,40,1,20\r\n", true, "1E39 on line 1 is out of range"},
                             // Numbers that make no camera.
                             BadFile{"areaZero", "0,0,0,40,1,20\r\n", true,
                                     "\"Acquisition angle (deg.)\" = 0 makes no camera: it must be above 0 and below 90"},
                             BadFile{"areaRightAngle", "90,0,0,40,1,20\r\n", true, "\"Acquisition angle (deg.)\" = 90"},
                             BadFile{"areaNegative", "-35,0,0,40,1,20\r\n", true, "\"Acquisition angle (deg.)\" = -35"},
                             BadFile{"shiftHuge", "35,1e38,0,40,1,20\r\n", true,
                                     "\"X-shift (deg.)\" = 1e38 makes no camera: it must be above -90 and below 90"},
                             BadFile{"yShiftRightAngle", "35,0,-90,40,1,20\r\n", true, "\"Y-shift (deg.)\" = -90"},
                             BadFile{"widthNegative", "35,0,0,-1,1,20\r\n", true,
                                     "\"Detector area (mm)\" = -1 makes no camera: it must be above 0 and at most 10000"},
                             BadFile{"widthZero", "35,0,0,0,1,20\r\n", true, "\"Detector area (mm)\" = 0"},
                             BadFile{"ratioZero", "35,0,0,40,0,20\r\n", true, "\"XY-ratio\" = 0 makes no camera"},
                             BadFile{"normalRightAngle", "35,0,0,40,1,90\r\n", true,
                                     "\"Substrate normal (deg.)\" = 90 makes no camera"}),
                         [](const auto& info) { return info.param.name; });

// Camera files as people write them by hand or other programs leave them.
TEST_F(CameraWindow, LoadReadsTheShapesACameraFileTakes) {
    // Every spelling must load to the same six values: CRLF, LF with spaces after the commas, no
    // final line end, values split over two lines with a trailing blank line, exponent notation,
    // and three leading bytes before the numbers.
    for (const char* text : {"35,1.5,-2,40,1.25,20\r\n", "35, 1.5, -2, 40, 1.25, 20\n", "35,1.5,-2,40,1.25,20",
                             "35,1.5,-2\r\n40,1.25,20\r\n\r\n", "3.5E1,1.5,-2,40,1.25,2e1\r\n",
                             "\xEF\xBB\xBF" "35,1.5,-2,40,1.25,20\r\n"}) {
        docs.write("Quolix/cam", text);
        dialogs.files = {docs.path("Quolix/cam")};
        cam().Command1->click();
        // The streamed message is only evaluated when the expectation fails, which is exactly when
        // messages is not empty.
        EXPECT_TRUE(dialogs.messages.empty()) << text << dialogs.messages[0].text;
        EXPECT_EQ(wb.camera.AcqAngle, Real(35)) << text;
        EXPECT_EQ(wb.camera.XShiftDeg, Real(1.5)) << text;
        EXPECT_EQ(wb.camera.YShiftDeg, Real(-2)) << text;
        EXPECT_EQ(wb.camera.DetArea, Real(40)) << text;
        EXPECT_EQ(wb.camera.XYRatio, Real(1.25)) << text;
        EXPECT_EQ(wb.camera.SubNormal, Real(20)) << text;
        // Clearing the record between spellings makes each pass prove its own load rather than
        // pass on leftover values.
        wb.camera.setRecord(CameraRecord{});
    }
}

// Saving into a folder that does not exist raises one message naming the path, and the remembered
// file name stays as it was.
TEST_F(CameraWindow, ASaveThatCannotBeWrittenTellsAndKeepsTheCameraFile) {
    setSix("35", "1", "2", "40", "1", "20");
    wb.camera.CameraFile = "C:\\My Documents\\Quolix\\Camera_Parameters_New";
    dialogs.files = {docs.path("no such folder/cam")};
    cam().Command2->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("no such folder/cam"), std::string::npos);
    EXPECT_EQ(wb.camera.CameraFile, "C:\\My Documents\\Quolix\\Camera_Parameters_New");
}

// One refused save: the texts for the six boxes, in the order shown, and the fragment that the
// single message must contain.
struct RefusedSave {
    const char* name;
    std::array<const char*, 6> boxes;  // Text1, Text2, Text3, Text5, Text6, Text7
    const char* message;
};
std::ostream& operator<<(std::ostream& os, const RefusedSave& c) { return os << c.name; }

class CameraRefusedSave : public CameraWindow, public ::testing::WithParamInterface<RefusedSave> {};

// Save writes what the boxes show, and only a camera: a box that is no
// number, or a value that makes no camera, is named and nothing is written;
// the file already there and the remembered file name stay.
TEST_P(CameraRefusedSave, NamesTheValueAndWritesNothing) {
    const RefusedSave& c = GetParam();
    // docs.write returns the full path it created. That same path is offered to the save dialog
    // with a yes queued in replaceAnswers, so only the check of the values can stop the overwrite.
    const std::string path = docs.write("Quolix/Camera_Parameters_New", "35,0,0,40,1,20\r\n");
    wb.camera.CameraFile = "C:\\My Documents\\Quolix\\Camera_Parameters_New";
    cam().show();
    ui::TextBox* boxes[] = {&*cam().Text1, &*cam().Text2, &*cam().Text3, &*cam().Text5, &*cam().Text6, &*cam().Text7};
    // retype types each text into its box, the way a user would; c.boxes is indexed in the same
    // order as boxes.
    for (int i = 0; i < 6; ++i) retype(*boxes[i], c.boxes[static_cast<std::size_t>(i)]);
    dialogs.files = {path};
    dialogs.replaceAnswers = {true};
    QTest::mouseClick(cam().Command2->widget(), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find(c.message), std::string::npos) << dialogs.messages[0].text;
    // The file already there still holds its old line, so nothing was written.
    EXPECT_EQ(docs.read("Quolix/Camera_Parameters_New"), "35,0,0,40,1,20\r\n");
    EXPECT_EQ(wb.camera.CameraFile, "C:\\My Documents\\Quolix\\Camera_Parameters_New");
}

// "4O" holds a letter O. The full message for areaNegative ends with "Nothing was saved.". An
// XY-ratio of -1 is refused here, just as 0 is refused on load.
INSTANTIATE_TEST_SUITE_P(
    Boxes, CameraRefusedSave,
    ::testing::Values(
        RefusedSave{"letters", {"35", "0", "0", "4O", "1", "20"}, "\"Detector area (mm)\" holds \"4O\", which is not a number."},
        RefusedSave{"empty", {"35", "", "0", "40", "1", "20"}, "\"X-shift (deg.)\" is empty: type a number."},
        RefusedSave{"areaNegative", {"-30", "0", "0", "40", "1", "20"},
                    "\"Acquisition angle (deg.)\" = -30 makes no camera: it must be above 0 and below 90. Nothing was saved."},
        RefusedSave{"areaRightAngle", {"90", "0", "0", "40", "1", "20"}, "\"Acquisition angle (deg.)\" = 90"},
        RefusedSave{"widthZero", {"35", "0", "0", "0", "1", "20"}, "\"Detector area (mm)\" = 0 makes no camera"},
        RefusedSave{"shiftHuge", {"35", "0", "1e38", "40", "1", "20"}, "\"Y-shift (deg.)\" = 1e38 makes no camera"},
        RefusedSave{"ratioNegative", {"35", "0", "0", "40", "-1", "20"}, "\"XY-ratio\" = -1 makes no camera"},
        RefusedSave{"normalTooFar", {"35", "0", "0", "40", "1", "120"}, "\"Substrate normal (deg.)\" = 120"}),
    [](const auto& info) { return std::string(info.param.name); });

// A save that fails part way (here: no file may grow past 8 bytes) leaves the
// camera file it would replace whole and says so.
TEST_F(CameraWindow, ASaveThatFailsPartWayKeepsTheOldFile) {
    // The first save goes to a new file, cam_new, with no size limit, so it succeeds and becomes
    // the remembered file.
    const std::string path = docs.write("Quolix/Camera_Parameters_New", "35,0,0,40,1,20\r\n");
    wb.camera.CameraFile = "C:\\My Documents\\Quolix\\Camera_Parameters_New";
    setSix("30.5", "1.25", "-2.5", "38", "1.1", "70");
    dialogs.files = {docs.path("Quolix/cam_new")};
    cam().Command2->click();  // a new file first, with room on the disk
    ASSERT_TRUE(dialogs.messages.empty());
    dialogs.files = {path};
    dialogs.replaceAnswers = {true};
    {
        // The limit holds only inside this block. The new line "30.5,1.25,-2.5,38,1.1,70\r\n" is
        // 26 bytes, so it cannot fit in 8.
        const FileSizeLimit limit(8);
        cam().Command2->click();
    }
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("The old file was left as it was."), std::string::npos)
        << dialogs.messages[0].text;
    EXPECT_EQ(docs.read("Quolix/Camera_Parameters_New"), "35,0,0,40,1,20\r\n");
    // Only these two files remain in Quolix, so the failed save leaves no partial file behind.
    // CameraFile stays cam_new, the last save that worked.
    EXPECT_EQ(filesIn(docs.path("Quolix")), (std::vector<std::string>{"Camera_Parameters_New", "cam_new"}));
    EXPECT_EQ(wb.camera.CameraFile, docs.path("Quolix/cam_new"));
}

// Command3 only hides the window and keeps it loaded, while closing the window itself unloads it.
// Reading Text1 afterwards shows " 42", so the window that comes back takes the current values.
TEST_F(CameraWindow, CloseHidesAndTheCloseBoxUnloads) {
    cam().show();
    cam().Command3->click();
    EXPECT_FALSE(cam().isVisible());
    EXPECT_TRUE(cam().isLoaded());
    cam().show();
    cam().window()->close();
    EXPECT_FALSE(cam().isLoaded());
    wb.camera.AcqAngle = 42;
    EXPECT_EQ(cam().Text1->text(), " 42");  // the reload shows the current values
}

// A number past the 32-bit real pasted into a box: the message names the box,
// the text and the range, the value in memory stays; Save then refuses it
// with the camera's own range and writes nothing.
TEST_F(CameraWindow, APastedHugeNumberNamesTheBoxAndKeepsTheValue) {
    // Pairs each box with the name that the messages use for it.
    struct Box {
        ui::Ctl<ui::TextBox>* box;
        const char* name;
    };
    CameraParameters& w = cam();
    const Box boxes[] = {{&w.Text1, "Acquisition angle (deg.)"},
                         {&w.Text2, "X-shift (deg.)"},
                         {&w.Text3, "Y-shift (deg.)"},
                         {&w.Text5, "Detector area (mm)"},
                         {&w.Text6, "XY-ratio"},
                         {&w.Text7, "Substrate normal (deg.)"}};
    const std::string path = docs.write("Quolix/Camera_Parameters_New", "35,0,0,40,1,20\r\n");
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.name);
        setSix("35", "0", "0", "40", "1", "20");
        w.show();
        dialogs.messages.clear();
        // Selecting all before Ctrl+V makes the clipboard text 1e308 replace the whole box.
        QLineEdit* e = (*b.box)->edit();
        (*b.box)->setFocus();
        e->selectAll();
        QGuiApplication::clipboard()->setText("1e308");
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ((*b.box)->text(), "1e308");
        // The paste raises one overflow message for the range ±3.4E+38. The box keeps the pasted
        // text, but every value in the record stays as setSix stored it.
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, std::string("Overflow: \"") + b.name +
                                                "\" holds \"1e308\", outside the range of a 32-bit real, from "
                                                "-3.4E+38 to 3.4E+38.");
        const CameraRecord kept = wb.camera.record();
        EXPECT_EQ(kept.AcqAngle, Real(35));
        EXPECT_EQ(kept.DetArea, Real(40));
        EXPECT_EQ(kept.XYRatio, Real(1));
        EXPECT_EQ(kept.SubNormal, Real(20));
        EXPECT_EQ(kept.XShiftDeg, Real(0));
        EXPECT_EQ(kept.YShiftDeg, Real(0));

        // Save checks the text the box shows, not the record: its message quotes 1e308 as a value
        // that makes no camera, and the file keeps its old line.
        dialogs.messages.clear();
        dialogs.files = {path};
        dialogs.replaceAnswers = {true};
        QTest::mouseClick(w.Command2->widget(), Qt::LeftButton);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_NE(dialogs.messages[0].text.find(std::string("\"") + b.name + "\" = 1e308 makes no camera: it must be"),
                  std::string::npos)
            << dialogs.messages[0].text;
        EXPECT_EQ(docs.read("Quolix/Camera_Parameters_New"), "35,0,0,40,1,20\r\n");
    }
}

}  // namespace
}  // namespace qx::test
