// The camera parameters window and the camera parameter file.

#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

#include "app/CameraParameters.h"
#include "app/PATTERN3.h"
#include "tests/support/app_fixture.h"

namespace qx::test {
namespace {

struct CameraWindow : AppTest {
    CameraParameters& cam() { return wb.CameraParameters(); }

    void setSix(const char* a, const char* x, const char* y, const char* d, const char* r, const char* s) {
        cam().Text1->setText(a);
        cam().Text2->setText(x);
        cam().Text3->setText(y);
        cam().Text5->setText(d);
        cam().Text6->setText(r);
        cam().Text7->setText(s);
    }
};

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

TEST_F(CameraWindow, EachBoxStoresItsLeadingNumberAtOnce) {
    setSix("70.5", "-1.25", "2x", "40.3", "1.1", "abc");
    EXPECT_EQ(wb.camera.AcqAngle, Real(70.5));
    EXPECT_EQ(wb.camera.XShiftDeg, Real(-1.25));
    EXPECT_EQ(wb.camera.YShiftDeg, Real(2));
    EXPECT_EQ(wb.camera.DetArea, Real(40.3));
    EXPECT_EQ(wb.camera.XYRatio, Real(1.1));
    EXPECT_EQ(wb.camera.SubNormal, Real(0));
}

TEST_F(CameraWindow, EmptyingABoxByTypingSetsZero) {
    cam().Text1->setText("35");
    QLineEdit* e = cam().Text1->edit();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    EXPECT_EQ(cam().Text1->text(), "");
    EXPECT_EQ(wb.camera.AcqAngle, Real(0));
}

TEST_F(CameraWindow, ASavedFileReadsBackTheSameSixValues) {
    setSix("70.5", "-1.25", "2", "40.3", "1.1", "20");
    const CameraRecord saved = wb.camera.record();
    const std::string path = docs.path("my_camera");
    dialogs.files = {path};
    cam().Command2->click();
    EXPECT_EQ(docs.read("my_camera"), "70.5,-1.25,2,40.3,1.1,20\r\n");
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
    EXPECT_EQ(cam().Text5->text(), " 40.3");
    EXPECT_TRUE(dialogs.messages.empty());
}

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

struct BadFile {
    std::string name;
    std::string text;
    bool create;
    std::string fault;  // what the message says is wrong
};
std::ostream& operator<<(std::ostream& os, const BadFile& b) { return os << b.name; }

class CameraBadFile : public CameraWindow, public ::testing::WithParamInterface<BadFile> {};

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
                             BadFile{"huge", "1E39,0,0,40,1,20\r\n", true, "1E39 on line 1 is out of range"}),
                         [](const auto& info) { return info.param.name; });

// Camera files as people write them by hand or other programs leave them.
TEST_F(CameraWindow, LoadReadsTheShapesACameraFileTakes) {
    for (const char* text : {"35,1.5,-2,40,1.25,20\r\n", "35, 1.5, -2, 40, 1.25, 20\n", "35,1.5,-2,40,1.25,20",
                             "35,1.5,-2\r\n40,1.25,20\r\n\r\n", "3.5E1,1.5,-2,40,1.25,2e1\r\n"}) {
        docs.write("Quolix/cam", text);
        dialogs.files = {docs.path("Quolix/cam")};
        cam().Command1->click();
        EXPECT_TRUE(dialogs.messages.empty()) << text << dialogs.messages[0].text;
        EXPECT_EQ(wb.camera.AcqAngle, Real(35)) << text;
        EXPECT_EQ(wb.camera.XShiftDeg, Real(1.5)) << text;
        EXPECT_EQ(wb.camera.YShiftDeg, Real(-2)) << text;
        EXPECT_EQ(wb.camera.DetArea, Real(40)) << text;
        EXPECT_EQ(wb.camera.XYRatio, Real(1.25)) << text;
        EXPECT_EQ(wb.camera.SubNormal, Real(20)) << text;
        wb.camera.setRecord(CameraRecord{});
    }
}

TEST_F(CameraWindow, ASaveThatCannotBeWrittenTellsAndKeepsTheCameraFile) {
    wb.camera.CameraFile = "C:\\My Documents\\Quolix\\Camera_Parameters_New";
    dialogs.files = {docs.path("no such folder/cam")};
    cam().Command2->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("no such folder/cam"), std::string::npos);
    EXPECT_EQ(wb.camera.CameraFile, "C:\\My Documents\\Quolix\\Camera_Parameters_New");
}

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

}  // namespace
}  // namespace qx::test
