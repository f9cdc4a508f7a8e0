// An import replaces the whole crystal as a load does: its list is built
// for it (no row of the crystal before stays), its name and source are shown,
// and the files proposed afterwards are named for it.  Calc reads each of its
// boxes whole.

#include <filesystem>

#include "app/Pattern2.h"
#include "app/Xd.h"
#include "crystal/number_text.h"
#include "tests/support/crystal_window_fixture.h"

namespace qx::test {
namespace {

struct ImportAndCalc : CrystalWindowTest {
    void import(const std::string& path) {
        dialogs.files.push_back(path);
        main1().ImportfromCIF->click();
    }
    std::string cif(const char* name) const { return fixturePath(std::string("cif/") + name); }
};

TEST_F(ImportAndCalc, AnImportOverAListedCrystalLeavesNoRowOfIt) {
    Main1& w = main1();
    import(cif("cod_zno_wurtzite.cif"));
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
    const std::vector<std::string> zno = listRows(*w.List2);
    ASSERT_FALSE(zno.empty());

    dialogs.answers.push_back(ui::Answer::No);  // the imported ZnO was never saved
    import(cif("rutile_two_blocks_aniso.cif"));
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].text, "Save changes to cod_zno_wurtzite?");
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
    const std::vector<std::string> rutile = listRows(*w.List2);
    EXPECT_NE(rutile, zno);
    EXPECT_EQ(w.Label26->caption(), plainText(model().Nref));
    // The list is the one Calc gives for the new crystal.
    click(*w.Command6);
    EXPECT_EQ(listRows(*w.List2), rutile);

    // Its name in the pattern windows, and where it came from on the file line.
    EXPECT_EQ(wb->Pattern2().caption(), "rutile_two_blocks_aniso - Kikuchi Pattern");
    EXPECT_EQ(wb->Xd().caption(), "rutile_two_blocks_aniso - Powder XRD Pattern");
    EXPECT_NE(w.Text17->text().find(cif("rutile_two_blocks_aniso.cif")), std::string::npos) << w.Text17->text();
    EXPECT_NE(w.Text17->text().find("Import from CIF"), std::string::npos) << w.Text17->text();
}

TEST_F(ImportAndCalc, AnImportWithoutSitesEmptiesTheListAndSaysWhy) {
    Main1& w = main1();
    load(dataPath("Al-JCPDS"));
    load(dataPath("Si"));
    ASSERT_GT(w.List2->listCount(), 0);
    import(docs.write("cube.cif", "_cell_length_a 4\n_symmetry_Int_Tables_number 221\n"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("Calc"), std::string::npos);
    EXPECT_EQ(w.Text3->text(), "4");
    EXPECT_EQ(w.List2->listCount(), 0);
    EXPECT_EQ(static_cast<int>(model().Nref), 0);
    EXPECT_EQ(w.Label26->caption(), "");
    // Nor do the card lines of the crystals before describe it.
    EXPECT_TRUE(wb->jcpds.empty());
}

TEST_F(ImportAndCalc, FilesAreProposedUnderTheCrystalsNameAndOfTheirOwnKind) {
    Main1& w = main1();
    struct Proposal {
        ui::Ctl<ui::Menu>* menu;
        ui::Ctl<ui::CommandButton>* button;
        const char* name;
    };
    const auto proposed = [&](const Proposal& p) {
        dialogs.files.push_back("");  // looked at, then cancelled
        if (p.menu) (*p.menu)->click();
        else click(**p.button);
        return dialogs.fileRequests.back().fileName;
    };
    // SAVE proposes the crystal's own name (none for a new crystal).
    const auto check = [&](const std::string& crystal) {
        EXPECT_EQ(proposed({&w.DATA_SAVE, nullptr, ""}), crystal == "Untitled" ? "" : crystal);
        const Proposal proposals[] = {
                                      {nullptr, &w.Command2, " atom list.txt"},
                                      {nullptr, &w.Command4, " reflection list.txt"}};
        for (const Proposal& p : proposals) {
            EXPECT_EQ(proposed(p), crystal + p.name) << crystal;
            EXPECT_EQ(dialogs.fileRequests.back().kind, ui::FileDialogKind::Save);
        }
        EXPECT_EQ(dialogs.fileRequests.front().initDir, docs.path("QuolixDATA"));
    };
    w.show();
    // A new crystal is saved once it has a space group (LOAD refuses group 0).
    retype(*w.Text7, "225");
    check("Untitled");
    dialogs.answers.push_back(ui::Answer::No);  // the typed group is given up for Si
    load(dataPath("Si"));
    check("Si");
    import(cif("rutile_two_blocks_aniso.cif"));
    check("rutile_two_blocks_aniso");
    EXPECT_EQ(w.dataFile(), dataPath("Si"));  // the last crystal data file, never the CIF
}

// LOAD and the crystal select open the folder of crystal data files, whatever
// file the dialog chose last.
TEST_F(ImportAndCalc, LoadOpensTheCrystalDataFolderAfterAnImportOrAListFile) {
    Main1& w = main1();
    w.show();
    const auto opensDataFolder = [&](const std::string& after) {
        dialogs.files.push_back("");
        w.DATA_LOAD->click();
        const ui::FileRequest& r = dialogs.fileRequests.back();
        EXPECT_EQ(r.kind, ui::FileDialogKind::Open) << after;
        EXPECT_EQ(r.initDir, docs.path("QuolixDATA")) << after;
        EXPECT_EQ(r.fileName, "") << after;
    };
    import(cif("rutile_two_blocks_aniso.cif"));
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
    opensDataFolder("an import");
    dialogs.files.push_back(docs.path("lists/rutile atoms.txt"));
    std::filesystem::create_directories(docs.path("lists"));
    click(*w.Command2);
    opensDataFolder("a list file");
    dialogs.files.push_back("");
    w.guarded([&] { w.CRYSTAL_SELECT(); });
    EXPECT_EQ(dialogs.fileRequests.back().initDir, docs.path("QuolixDATA"));
    EXPECT_EQ(dialogs.fileRequests.back().fileName, "");
}

TEST_F(ImportAndCalc, SaveProposesTheWholeNameOfTheLoadedFile) {
    load(docs.write("QuolixDATA/Si.2024", docs.read("QuolixDATA/Si")));
    dialogs.files.push_back("");
    main1().DATA_SAVE->click();
    EXPECT_EQ(dialogs.fileRequests.back().fileName, "Si.2024");
}

TEST_F(ImportAndCalc, CalcRefusesABoxThatIsNotOneNumber) {
    Main1& w = main1();
    w.show();
    load(dataPath("Si"));
    const std::vector<std::string> rows = listRows(*w.List2);
    const int nref = model().Nref;
    struct Case {
        ui::Ctl<ui::TextBox>* box;
        const char* typed;
        const char* named;
    };
    const Case cases[] = {{&w.Text1, "3.2x49", "\"a\" holds \"3.2x49\""},
                          {&w.Text3, "5.4309 5", "\"c\" holds \"5.4309 5\""},
                          {&w.Text4, "90deg", "\"alpha\" holds \"90deg\""},
                          {&w.Text7, "227b", "\"S.G\" holds \"227b\""},
                          {&w.Text16, ".0866A", "\"Wave Length(A)\" holds \".0866A\""},
                          {&w.Text16, "", "\"Wave Length(A)\" is empty"},
                          {&w.Text18, "1x", "\"h\" holds \"1x\""}};
    for (const Case& c : cases) {
        const std::string before = (*c.box)->text();
        retype(**c.box, c.typed);
        dialogs.messages.clear();
        click(*w.Command6);
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.typed;
        EXPECT_NE(dialogs.messages[0].text.find(c.named), std::string::npos) << dialogs.messages[0].text;
        EXPECT_EQ(listRows(*w.List2), rows) << c.typed;
        EXPECT_EQ(static_cast<int>(model().Nref), nref) << c.typed;
        retype(**c.box, before);
    }
    // Blanks around a number are no fault.
    retype(*w.Text1, " 5.4309 ");
    dialogs.messages.clear();
    click(*w.Command6);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(listRows(*w.List2), rows);
}

}  // namespace
}  // namespace qx::test
