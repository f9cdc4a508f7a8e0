// The program ends when its start menu closes (as "Exit" does) and when its
// last window goes, after the question about a changed crystal; never twice,
// and never while a window is still shown.

#include <QMainWindow>
#include <QTest>

#include <filesystem>

#include "app/CameraParameters.h"
#include "app/InputAtom.h"
#include "app/MAIN_MENU.h"
#include "app/Pattern.h"
#include "app/Utility.h"
#include "tests/support/crystal_window_fixture.h"

namespace qx::test {
namespace {

struct ProgramEnd : CrystalWindowTest {
    int ended = 0;
    ProgramEnd() { wb->endProgram = [this] { ++ended; }; }
    MAIN_MENU& menu() { return wb->MAIN_MENU(); }

    // The event loop runs on, as the program's own would after a click.
    static void settle() { QTest::qWait(30); }
    // Silicon loaded, then its cell edge changed: a crystal that would be lost.
    void changedSilicon() {
        load(dataPath("Si"));
        wb->model.At = Real(5.5);
        ASSERT_TRUE(wb->crystalChanged());
    }
};

TEST_F(ProgramEnd, TheStartMenuCloseBoxEndsTheProgramAsExitDoes) {
    menu().show();
    main1().show();
    menu().window()->close();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(menu().isLoaded());
    EXPECT_TRUE(dialogs.questions.empty());
    settle();
    EXPECT_EQ(ended, 1) << "ended a second time";
    EXPECT_TRUE(dialogs.questions.empty());
}

TEST_F(ProgramEnd, TheStartMenuCloseBoxAsksAboutAChangedCrystal) {
    const struct {
        const char* name;
        ui::Answer answer;
        bool saveDialogChooses;
        bool ends;
    } cases[] = {
        {"Cancel", ui::Answer::Cancel, false, false},
        {"No", ui::Answer::No, false, true},
        {"Yes and saved", ui::Answer::Yes, true, true},
        {"Yes but the save cancelled", ui::Answer::Yes, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        changedSilicon();
        ended = 0;
        dialogs.questions.clear();
        menu().show();
        dialogs.answers.push_back(c.answer);
        const std::string saved = dataPath("Si-closed");
        std::filesystem::remove(saved);
        dialogs.files.push_back(c.saveDialogChooses ? saved : "");
        menu().window()->close();
        ASSERT_EQ(dialogs.questions.size(), 1u);
        EXPECT_EQ(dialogs.questions[0].text, "Save changes to Si?");
        EXPECT_EQ(ended, c.ends ? 1 : 0);
        EXPECT_EQ(menu().isVisible(), !c.ends);
        EXPECT_EQ(std::filesystem::exists(saved), c.saveDialogChooses);
        settle();
        EXPECT_EQ(dialogs.questions.size(), 1u);
        EXPECT_EQ(ended, c.ends ? 1 : 0);
        dialogs.answers.clear();
        dialogs.files.clear();
    }
}

// A window's own button that closes the last window shown ends the program.
struct LastWindow {
    const char* name;
    ui::Form& (*open)(ProgramEnd&);
    void (*close)(ProgramEnd&);
};

void PrintTo(const LastWindow& road, std::ostream* os) { *os << road.name; }

const LastWindow kLastWindows[] = {
    {"CameraParametersClose", [](ProgramEnd& t) -> ui::Form& { return t.wb->CameraParameters(); },
     [](ProgramEnd& t) { WindowHands::click(*t.wb->CameraParameters().Command3); }},
    {"AtomGridCancel", [](ProgramEnd& t) -> ui::Form& { return t.wb->InputAtom(); },
     [](ProgramEnd& t) { WindowHands::click(*t.wb->InputAtom().Command2); }},
    {"SpotWindowClose", [](ProgramEnd& t) -> ui::Form& { return t.wb->Pattern(); },
     [](ProgramEnd& t) { WindowHands::click(*t.wb->Pattern().Command1); }},
    {"CrystalWindowCloseBox", [](ProgramEnd& t) -> ui::Form& { return t.main1(); },
     [](ProgramEnd& t) { t.main1().window()->close(); }},
};

class LastWindowCloses : public ProgramEnd, public ::testing::WithParamInterface<LastWindow> {};

TEST_P(LastWindowCloses, TheProgramEnds) {
    const LastWindow& road = GetParam();
    road.open(*this).show();
    road.close(*this);
    settle();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(dialogs.questions.empty());
    settle();
    EXPECT_EQ(ended, 1) << "ended a second time";
}

TEST_P(LastWindowCloses, NotWhileTheStartMenuIsShown) {
    const LastWindow& road = GetParam();
    menu().show();
    road.open(*this).show();
    road.close(*this);
    settle();
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(menu().isVisible());
}

INSTANTIATE_TEST_SUITE_P(Windows, LastWindowCloses, ::testing::ValuesIn(kLastWindows),
                         [](const auto& info) { return std::string(info.param.name); });

// The last window gone with a changed crystal: the question first; kept
// (Cancel), the start menu opens again so the crystal can be reached.
TEST_F(ProgramEnd, TheLastWindowGoneAsksAboutAChangedCrystal) {
    changedSilicon();
    wb->CameraParameters().show();
    WindowHands::click(*wb->CameraParameters().Command3);
    settle();
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].text, "Save changes to Si?");
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(menu().isVisible());
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;

    // Now given up.
    dialogs.answers.push_back(ui::Answer::No);
    WindowHands::click(*menu().Command5);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(dialogs.questions.size(), 2u);
}

// A window hidden while another opens in the same handler leaves the
// program running: the check waits until the handler has ended.
TEST_F(ProgramEnd, AWindowThatHandsOverToAnotherKeepsTheProgram) {
    wb->CameraParameters().show();
    wb->CameraParameters().guarded([&] {
        wb->CameraParameters().hide();
        wb->Utility().show();
    });
    settle();
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(wb->Utility().isVisible());
}

}  // namespace
}  // namespace qx::test
