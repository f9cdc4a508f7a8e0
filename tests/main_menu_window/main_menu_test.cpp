// The start menu and the workbench that owns the windows.

#include <QAction>
#include <QLabel>
#include <QTest>

#include "app/CameraParameters.h"
#include "app/MAIN_MENU.h"
#include "app/PATTERN3.h"
#include "app/Pattern2.h"
#include "tests/support/app_fixture.h"

namespace qx::test {
namespace {

// Fixture for the start-menu tests; menu() is only a shorthand for the workbench's start menu, so
// each test reaches the same object that wb.MAIN_MENU() returns.
struct MainMenu : AppTest {
    MAIN_MENU& menu() { return wb.MAIN_MENU(); }
};

TEST_F(MainMenu, WindowObjectsAreMadeOnFirstUseWithoutLoading) {
    // The first call creates the window object and the second returns the same one, yet neither
    // reads the camera file: it stays unloaded and no message is raised.
    MAIN_MENU& a = wb.MAIN_MENU();
    EXPECT_EQ(&a, &wb.MAIN_MENU());
    EXPECT_FALSE(a.isLoaded());
    EXPECT_FALSE(wb.CameraParameters().isLoaded());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(MainMenu, CaptionsAsTheProgramShowsThem) {
    // Only captions are compared here. The trailing spaces and the 35 leading spaces of the
    // version label are part of the expected text.
    writeDefaultCameraFile("35,0,0,40,1,20");
    EXPECT_EQ(menu().caption(), "MAIN MENU");
    EXPECT_EQ(menu().Command1->caption(), "New Crystal Registration or Edit Crystal Data ");
    EXPECT_EQ(menu().Command2->caption(), "Calculate Kikuchi Pattern ");
    EXPECT_EQ(menu().Command3->caption(), "Analyze Kikuchi Pattern (three lines) ");
    EXPECT_EQ(menu().Command5->caption(), "Exit");
    EXPECT_EQ(menu().Label1->caption(), std::string(35, ' ') + "Ver. 6.37");
    EXPECT_EQ(menu().Camera_parameters->caption(), " Camera Parameters ");
    EXPECT_EQ(menu().Show_Utility->caption(), "Utility");
}

TEST_F(MainMenu, LoadReadsTheDefaultCameraFile) {
    // The six comma-separated values land in order in AcqAngle, XShiftDeg, YShiftDeg, DetArea,
    // XYRatio and SubNormal.
    writeDefaultCameraFile("35,1.5,-2,40,1.25,20");
    menu().show();
    EXPECT_EQ(wb.camera.CameraFile, "C:\\My Documents\\Quolix\\Camera_Parameters_New");
    EXPECT_EQ(wb.camera.AcqAngle, Real(35));
    EXPECT_EQ(wb.camera.XShiftDeg, Real(1.5));
    EXPECT_EQ(wb.camera.YShiftDeg, Real(-2));
    EXPECT_EQ(wb.camera.DetArea, Real(40));
    EXPECT_EQ(wb.camera.XYRatio, Real(1.25));
    EXPECT_EQ(wb.camera.SubNormal, Real(20));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(MainMenu, AMissingCameraFileStartsWithZerosAndOneMessage) {
    // With no file written, showing the menu leaves all six values at zero and gives exactly one
    // message naming the file, and the menu still shows.
    menu().show();
    EXPECT_EQ(wb.camera.CameraFile, "C:\\My Documents\\Quolix\\Camera_Parameters_New");
    const CameraRecord r = wb.camera.record();
    for (Real v : {r.AcqAngle, r.XShiftDeg, r.YShiftDeg, r.DetArea, r.XYRatio, r.SubNormal}) EXPECT_EQ(v, Real(0));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("Camera_Parameters_New"), std::string::npos);
    EXPECT_TRUE(menu().isVisible());
}

TEST_F(MainMenu, AStartUpFileThatIsNoCameraFileNamesTheFault) {
    // Text in place of numbers must be reported by quoting the first field and its line, not as a
    // read past the end.
    writeDefaultCameraFile("Camera of the SEM, set up in May\r\ntilt 70 screen 40 mm\r\n");
    menu().show();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const std::string& m = dialogs.messages[0].text;
    EXPECT_NE(m.find("Camera_Parameters_New"), std::string::npos) << m;
    EXPECT_NE(m.find("\"Camera of the SEM\" on line 1 is not a number"), std::string::npos) << m;
    EXPECT_EQ(m.find("past end"), std::string::npos) << m;
    EXPECT_EQ(wb.camera.AcqAngle, Real(0));
}

// A start-up file of numbers that make no camera (a shift of 1e38 turned the
// analysis window's angle into -1E+38) is refused like any other bad file.
TEST_F(MainMenu, AStartUpFileWithoutACameraNamesTheValue) {
    // A second field of 1e38 is rejected by name. Every value stays zero, so even the valid angle
    // 35 is not kept.
    writeDefaultCameraFile("35,1e38,0,40,1,20");
    menu().show();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const std::string& m = dialogs.messages[0].text;
    EXPECT_NE(m.find("\"X-shift (deg.)\" = 1e38 makes no camera"), std::string::npos) << m;
    EXPECT_EQ(wb.camera.XShiftDeg, Real(0));
    EXPECT_EQ(wb.camera.AcqAngle, Real(0));
}

TEST_F(MainMenu, KikuchiButtonZeroesTheShiftsAndSetsTheRatio) {
    writeDefaultCameraFile("35,1.5,-2,40,1.25,20");
    // The click works without an earlier show(). The shifts become 0 and the ratio 1, while the
    // angle 35 comes from the file.
    menu().Command2->click();
    EXPECT_EQ(wb.camera.XShiftDeg, Real(0));
    EXPECT_EQ(wb.camera.YShiftDeg, Real(0));
    EXPECT_EQ(wb.camera.XYRatio, Real(1));
    EXPECT_EQ(wb.camera.AcqAngle, Real(35));
    // The Kikuchi window opens showing the zeroed shifts and the file's angle.
    ASSERT_TRUE(wb.Pattern2().isVisible());
    // Number fields carry a leading space before a non-negative value, so 0 shows as " 0".
    EXPECT_EQ(wb.Pattern2().Text14->text(), " 0");
    EXPECT_EQ(wb.Pattern2().Text15->text(), " 0");
    EXPECT_EQ(wb.Pattern2().Text1->text(), " 35");
}

TEST_F(MainMenu, AnalysisButtonRereadsTheCameraFile) {
    writeDefaultCameraFile("35,1.5,-2,40,1.25,20");
    // Command2 first zeroes the shifts, so the values checked below show that Command3 reloads
    // them from the file.
    menu().Command2->click();
    menu().Command3->click();
    EXPECT_EQ(wb.camera.XShiftDeg, Real(1.5));
    EXPECT_EQ(wb.camera.YShiftDeg, Real(-2));
    EXPECT_EQ(wb.camera.XYRatio, Real(1.25));
    // The file as it is now, not as it was at start.
    writeDefaultCameraFile("30,0.5,0.5,38,1,70");
    menu().Command3->click();
    EXPECT_EQ(wb.camera.AcqAngle, Real(30));
    EXPECT_EQ(wb.camera.SubNormal, Real(70));
}

TEST_F(MainMenu, AnalysisButtonWithAnUnreadableFileKeepsTheValues) {
    writeDefaultCameraFile("35,1.5,-2,40,1.25,20");
    // The good file is loaded first; the two-value file written next must then fail on Command3.
    menu().ensureLoaded();
    docs.write("Quolix/Camera_Parameters_New", "35,1\r\n");
    // The failed read gives one message and leaves every value from the earlier load in place.
    menu().Command3->click();
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(wb.camera.XShiftDeg, Real(1.5));
    EXPECT_EQ(wb.camera.SubNormal, Real(20));
}

TEST_F(MainMenu, CameraMenuShowsTheCameraWindow) {
    writeDefaultCameraFile("35,1.5,-2,40,1.25,20");
    menu().show();
    // Triggering the menu action shows the camera window, whose fields are filled from the loaded
    // values.
    menu().Camera_parameters->action()->trigger();
    EXPECT_TRUE(wb.CameraParameters().isVisible());
    EXPECT_EQ(wb.CameraParameters().Text1->text(), " 35");
    EXPECT_EQ(wb.CameraParameters().Text2->text(), " 1.5");
}

TEST_F(MainMenu, ExitEndsTheProgram) {
    writeDefaultCameraFile("35,0,0,40,1,20");
    // Exit calls the fixture's end hook exactly once.
    menu().Command5->click();
    EXPECT_EQ(ended, 1);
}

TEST_F(MainMenu, EachWorkbenchIsAFreshProgram) {
    writeDefaultCameraFile("35,0,0,40,1,20");
    menu().ensureLoaded();
    // Editing the text field changes wb.camera.AcqAngle to 50. A second Workbench on the same root
    // starts at zero and unloaded, and the first keeps its 50.
    wb.CameraParameters().Text1->setText("50");
    Workbench other(docs.root(), dialogs);
    EXPECT_EQ(other.camera.AcqAngle, Real(0));
    EXPECT_FALSE(other.CameraParameters().isLoaded());
    EXPECT_EQ(wb.camera.AcqAngle, Real(50));
}

}  // namespace
}  // namespace qx::test
