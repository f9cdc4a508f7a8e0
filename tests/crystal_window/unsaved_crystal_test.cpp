// A crystal changed since it was loaded or saved is never thrown away
// without a question: END, the start menu's Exit, the crystal window's close
// box, LOAD and the imports ask "Save changes to <name>?", and each answer
// does what it says.

#include <QMainWindow>
#include <filesystem>
#include <tuple>

#include "app/MAIN_MENU.h"
#include "tests/support/crystal_window_fixture.h"

namespace qx::test {
namespace {

struct UnsavedCrystal : CrystalWindowTest {
    int ended = 0;
    UnsavedCrystal() { wb->endProgram = [this] { ++ended; }; }

    // Silicon loaded and shown, then its a retyped by the user.
    void editSilicon() {
        main1().show();
        load(dataPath("Si"));
        retype(*main1().Text1, "5.5");
        ASSERT_EQ(model().At.raw(), 5.5f);
        dialogs.questions.clear();
        dialogs.fileRequests.clear();
    }
};

// A road that would throw the crystal away.
struct Road {
    const char* name;
    const char* openFile;  // the file its own dialog opens (below the documents root), or null
    void (*take)(UnsavedCrystal&);
    bool (*wentOn)(UnsavedCrystal&);  // the crystal was thrown away
};

const Road kRoads[] = {
    {"End", nullptr, [](UnsavedCrystal& t) { t.main1().OWARI->click(); }, [](UnsavedCrystal& t) { return t.ended == 1; }},
    {"StartMenuExit", nullptr, [](UnsavedCrystal& t) { WindowHands::click(*t.wb->MAIN_MENU().Command5); },
     [](UnsavedCrystal& t) { return t.ended == 1; }},
    {"CloseBox", nullptr, [](UnsavedCrystal& t) { t.main1().window()->close(); },
     [](UnsavedCrystal& t) { return !t.main1().isLoaded(); }},
    {"Load", "QuolixDATA/Mg", [](UnsavedCrystal& t) { t.main1().DATA_LOAD->click(); },
     [](UnsavedCrystal& t) { return static_cast<int>(t.model().Sg) == 194; }},
    {"ImportCif", "rutile.cif", [](UnsavedCrystal& t) { t.main1().ImportfromCIF->click(); },
     [](UnsavedCrystal& t) { return static_cast<int>(t.model().Sg) == 136; }},
};

struct AnswerCase {
    const char* name;
    ui::Answer answer;
    bool saveDialogChooses;  // Yes: the save dialog gives a file (else it is cancelled)
    bool goesOn;
};

const AnswerCase kAnswers[] = {
    {"Cancel", ui::Answer::Cancel, false, false},
    {"No", ui::Answer::No, false, true},
    {"YesAndSaved", ui::Answer::Yes, true, true},
    {"YesButSaveCancelled", ui::Answer::Yes, false, false},
};

class UnsavedCrystalRoads : public UnsavedCrystal, public ::testing::WithParamInterface<std::tuple<Road, AnswerCase>> {};

TEST_P(UnsavedCrystalRoads, AskAndDoWhatTheAnswerSays) {
    const auto& [road, answer] = GetParam();
    std::filesystem::copy_file(fixturePath("cif/rutile_two_blocks_aniso.cif"), docs.path("rutile.cif"),
                               std::filesystem::copy_options::overwrite_existing);
    editSilicon();
    const std::string saved = dataPath("Si-edited");
    if (road.openFile) dialogs.files.push_back(docs.path(road.openFile));
    dialogs.answers.push_back(answer.answer);
    dialogs.files.push_back(answer.saveDialogChooses ? saved : "");
    road.take(*this);

    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].text, "Save changes to Si?");
    EXPECT_EQ(dialogs.questions[0].title, "Quolix6");
    EXPECT_EQ(road.wentOn(*this), answer.goesOn);
    if (answer.answer == ui::Answer::Yes) {
        // The save proposes the crystal's own name in the crystal data folder.
        const ui::FileRequest& save = dialogs.fileRequests.back();
        EXPECT_EQ(save.kind, ui::FileDialogKind::Save);
        EXPECT_EQ(save.fileName, "Si");
        EXPECT_EQ(save.initDir, docs.path("QuolixDATA"));
    }
    EXPECT_EQ(std::filesystem::exists(saved), answer.saveDialogChooses);
    if (answer.saveDialogChooses) {
        EXPECT_EQ(docs.read("QuolixDATA/Si-edited").substr(0, 4), "5.5,");
    }
    if (!answer.goesOn) {
        // Everything stays as it was: the crystal, its boxes and the window.
        EXPECT_EQ(model().At.raw(), 5.5f);
        EXPECT_EQ(static_cast<int>(model().Sg), 227);
        EXPECT_EQ(main1().Text1->text(), "5.5");
        EXPECT_TRUE(main1().isVisible());
        EXPECT_EQ(ended, 0);
        EXPECT_EQ(main1().Text17->text(), dataPath("Si"));
    }
}

INSTANTIATE_TEST_SUITE_P(Everywhere, UnsavedCrystalRoads,
                         ::testing::Combine(::testing::ValuesIn(kRoads), ::testing::ValuesIn(kAnswers)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

TEST_F(UnsavedCrystal, NothingIsAskedWhileNothingChanged) {
    // A fresh program, a loaded crystal, a saved one, and a value typed back as it was.
    main1().OWARI->click();
    load(dataPath("Si"));
    main1().OWARI->click();
    retype(*main1().Text1, "5.4309");
    main1().OWARI->click();
    retype(*main1().Text1, "6");
    save(dataPath("Si-6"));
    load(dataPath("Mg"));
    main1().OWARI->click();
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_EQ(ended, 4);
}

TEST_F(UnsavedCrystal, EveryPartOfTheCrystalCounts) {
    struct Edit {
        const char* name;
        void (*edit)(UnsavedCrystal&);
    };
    const Edit edits[] = {
        {"cell", [](UnsavedCrystal& t) { retype(*t.main1().Text6, "91"); }},
        {"group", [](UnsavedCrystal& t) { retype(*t.main1().Text7, "225"); }},
        {"axis setting", [](UnsavedCrystal& t) {
             t.main1().Combo2->setText("cab");
             t.user([&] { t.main1().Combo2_Click(); });
         }},
        {"sites", [](UnsavedCrystal& t) { t.wb->atomSites[0].xyz[0] = 0.5; }},
    };
    for (const Edit& e : edits) {
        load(dataPath("Si"));
        dialogs.questions.clear();
        e.edit(*this);
        main1().OWARI->click();  // no answer: Cancel
        EXPECT_EQ(dialogs.questions.size(), 1u) << e.name;
        EXPECT_EQ(ended, 0) << e.name;
        dialogs.answers.push_back(ui::Answer::No);  // the next load gives it up
    }
}

TEST_F(UnsavedCrystal, ANewCrystalIsAskedAboutAsUntitled) {
    main1().show();
    retype(*main1().Text7, "221");
    main1().OWARI->click();
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].text, "Save changes to Untitled?");
    EXPECT_EQ(ended, 0);
}

TEST_F(UnsavedCrystal, NoAtTheCloseBoxIsNotAskedAgainAtTheEnd) {
    editSilicon();
    dialogs.answers.push_back(ui::Answer::No);
    main1().window()->close();
    EXPECT_FALSE(main1().isLoaded());
    WindowHands::click(*wb->MAIN_MENU().Command5);
    EXPECT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(ended, 1);
}

TEST_F(UnsavedCrystal, ARefusedFileAsksNothingAndChangesNothing) {
    editSilicon();
    load(docs.write("QuolixDATA/bad.dat", "4,four,4,90,90,90,\"P\",221,\"abc\"\r\n0\r\n"));
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(model().At.raw(), 5.5f);
}

}  // namespace
}  // namespace qx::test
