// The crystal data file through the window: SAVE, LOAD and the crystal
// select, the older layout, cell-only files, and malformed files that must
// leave the crystal as it was.

#include <filesystem>
#include <functional>
#include <ostream>

#include "app/Dring.h"
#include "app/FiberTexture.h"
#include "app/Pattern.h"
#include "app/Xd.h"
#include "app/Zaxis.h"
#include "crystal/number_text.h"
#include "tests/support/crystal_window_fixture.h"

namespace qx::test {
namespace {

using CrystalFileWindow = CrystalWindowTest;

// The column header that Label24 must show once a crystal is loaded; each reflection row under it
// is checked to be 72 characters wide.
const std::string kHeader = "    H   K   L     k/2    D(A)   2-Theta     A       B       F      I(powder)";

// Loads Si through the Open dialog and checks every place the crystal reaches: the cell boxes, the
// symmetry labels, the path box, the site list, the reflection list and the captions of the other
// windows. An empty message list is taken to mean the load succeeded.
TEST_F(CrystalFileWindow, LoadingSiliconShowsCellAtomsAndReflections) {
    Main1& w = main1();
    load(dataPath("Si"));
    EXPECT_TRUE(dialogs.messages.empty());
    // Exactly one file request is expected. It is the Open dialog, and it starts in the QuolixDATA
    // folder of the documents.
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].kind, ui::FileDialogKind::Open);
    EXPECT_EQ(dialogs.fileRequests[0].initDir, docs.path("QuolixDATA"));

    // The boxes show numbers with a leading blank in place of a plus sign, as in " 5.4309" and "
    // 90". Group 227 gives the Fd-3m label, the CUBIC system and lattice F in the model.
    EXPECT_EQ(w.Text1->text(), " 5.4309");
    EXPECT_EQ(w.Text6->text(), " 90");
    EXPECT_EQ(w.Text7->text(), " 227");
    EXPECT_EQ(w.Label16->caption(), "Fd-3m");
    EXPECT_EQ(w.Label17->caption(), "CUBIC");
    EXPECT_EQ(w.Combo2->text(), "abc");
    EXPECT_EQ(w.Text17->text(), dataPath("Si"));
    EXPECT_EQ(w.dataFile(), dataPath("Si"));
    EXPECT_EQ(w.Text8->text(), "0.1841");
    EXPECT_EQ(model().Lt, "F");

    // Label19 counts the sites read (one, Si1). Label31 stays blank for a crystal with sites.
    // Label20 reads " 8(8.0)", which matches the eight rows of List1.
    EXPECT_EQ(w.Label19->caption(), " 1");
    EXPECT_EQ(w.Label31->caption(), "");
    EXPECT_EQ(w.Label20->caption(), " 8(8.0)");
    ASSERT_EQ(w.List1->listCount(), 8);
    EXPECT_EQ(w.List1->list(0).substr(0, 24), " 1      Si1     Si      ");

    EXPECT_EQ(w.Label24->caption(), kHeader);
    // Nref is read from the model after Calc. The list length and Label26, which shows Nref as
    // plain number text, must both agree with it.
    const int nref = model().Nref;
    EXPECT_GT(nref, 0);
    EXPECT_EQ(w.List2->listCount(), nref);
    EXPECT_EQ(w.Label26->caption(), plainText(model().Nref));
    // Every row has the columns of the header: h k l s d 2-theta A B F I.
    for (const std::string& row : listRows(*w.List2)) EXPECT_EQ(row.size(), 72u) << row;

    // The Calc step rebuilt the analysis window's candidate triplets.
    EXPECT_GT(wb->PATTERN3().triplets.T, 0);
    // Label8 of the analysis window shows its new hkl count as numeric text.
    EXPECT_EQ(wb->PATTERN3().Label8->caption(), numericText(wb->PATTERN3().Nhkl3new));

    // The crystal's name in the other windows.
    EXPECT_EQ(wb->Pattern2().caption(), "Si - Kikuchi Pattern");
    EXPECT_EQ(wb->Pattern2().Label18->caption(), "Si");
    EXPECT_EQ(wb->PATTERN3().Label6->caption(), "Si");
    EXPECT_EQ(wb->Xd().caption(), "Si - Powder XRD Pattern");
    EXPECT_EQ(wb->Zaxis().caption(), "Si - Zone Axis Map");
    EXPECT_EQ(wb->Dring().caption(), "Si - Electron Debye-ring");
    EXPECT_EQ(wb->FiberTexture().caption(), "Si - Fiber Pattern");
    EXPECT_EQ(wb->Pattern().caption(), "Si - Single Crystal");
    // Loading renames the powder XRD window but does not show it.
    EXPECT_FALSE(wb->Xd().isVisible());
}

// A set intensity fix (Check4 of the Kikuchi window) is cleared by LOAD.
TEST_F(CrystalFileWindow, LoadingClearsIntensityFix) {
    wb->Pattern2().Check4->setValue(1);
    load(dataPath("Si"));
    EXPECT_EQ(wb->Pattern2().Check4->value(), 0);
}

// An empty path to load or save stands for a cancelled dialog. Neither may change the path box,
// the data file or the cell length a, which keeps the exact float 5.4309.
TEST_F(CrystalFileWindow, CancelledDialogChangesNothing) {
    Main1& w = main1();
    load(dataPath("Si"));
    load("");
    save("");
    EXPECT_EQ(w.Text17->text(), dataPath("Si"));
    EXPECT_EQ(w.dataFile(), dataPath("Si"));  // a cancelled dialog is no new file
    EXPECT_EQ(model().At.raw(), 5.4309f);
}

// The replace question is answered No unless a true has been queued in replaceAnswers. The first
// save over Si must leave that file byte for byte and keep the path box on the alumina file. After
// Yes is queued, the second save rewrites Si and moves the path box to it.
TEST_F(CrystalFileWindow, SavingOverAFileAsksFirstAndNoKeepsIt) {
    Main1& w = main1();
    load(dataPath("alpha-Al2O3"));
    const std::string si = docs.read("QuolixDATA/Si");
    save(dataPath("Si"));  // answered No
    ASSERT_EQ(dialogs.replaceQuestions.size(), 1u);
    EXPECT_EQ(dialogs.replaceQuestions[0], dataPath("Si"));
    EXPECT_EQ(docs.read("QuolixDATA/Si"), si);
    EXPECT_EQ(w.Text17->text(), dataPath("alpha-Al2O3"));
    dialogs.replaceAnswers.push_back(true);
    save(dataPath("Si"));
    EXPECT_NE(docs.read("QuolixDATA/Si"), si);
    EXPECT_EQ(w.Text17->text(), dataPath("Si"));
}

// A round trip: alumina is switched to the cab axis setting and saved under a new name. Si is
// loaded in between so the model really changes, and then the copy is loaded back. Cell lengths,
// gamma, lattice, group, axis setting and each site's name, z and B must match bit for bit through
// raw().
TEST_F(CrystalFileWindow, SaveThenLoadGivesTheSameCrystal) {
    Main1& w = main1();
    load(dataPath("alpha-Al2O3"));
    const CrystalModel before = model();
    const AtomSites sites = wb->atomSites;
    const std::vector<std::string> rows = listRows(*w.List2);
    // Combo2_Click runs inside user(), so the cab setting is applied to the window before SAVE
    // writes it into the file.
    w.Combo2->setText("cab");
    user([&] { w.Combo2_Click(); });

    const std::string copy = dataPath("corundum-copy");
    save(copy);
    EXPECT_EQ(dialogs.fileRequests.back().kind, ui::FileDialogKind::Save);
    EXPECT_EQ(dialogs.fileRequests.back().initDir, docs.path("QuolixDATA"));
    EXPECT_EQ(w.Text17->text(), copy);
    ASSERT_TRUE(std::filesystem::exists(copy));

    load(dataPath("Si"));
    // The prompts are cleared after Si is loaded, so the final check sees only what loading the
    // copy asked for.
    dialogs.inputPrompts.clear();
    load(copy);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(model().At.raw(), before.At.raw());
    EXPECT_EQ(model().Ct.raw(), before.Ct.raw());
    EXPECT_EQ(model().Gammat.raw(), before.Gammat.raw());
    EXPECT_EQ(model().Lt, before.Lt);
    EXPECT_EQ(static_cast<int>(model().Sg), static_cast<int>(before.Sg));
    EXPECT_EQ(w.AxisSet, "cab");
    EXPECT_EQ(w.Combo2->text(), "cab");
    ASSERT_EQ(wb->atomSites.size(), sites.size());
    for (std::size_t i = 0; i < sites.size(); ++i) {
        EXPECT_EQ(wb->atomSites[i].name, sites[i].name);
        EXPECT_EQ(wb->atomSites[i].xyz[2].raw(), sites[i].xyz[2].raw());
        EXPECT_EQ(wb->atomSites[i].b.raw(), sites[i].b.raw());
    }
    EXPECT_EQ(wb->Pattern2().caption(), "corundum-copy - Kikuchi Pattern");
    EXPECT_TRUE(dialogs.inputPrompts.empty());  // Calc ran with the box's Dmin
    EXPECT_GT(static_cast<int>(model().Nref), 0);
    EXPECT_EQ(w.List2->listCount(), static_cast<int>(model().Nref));
}

// Typing group 221 with a = 4 and leaving the box gives a P cubic cell with all three lengths 4.
// The saved file is then only the cell line and a site count of 0, each ended by CR LF.
TEST_F(CrystalFileWindow, CrystalWithNeitherSitesNorLines) {
    Main1& w = main1();
    w.Text7->setText("221");
    w.Text1->setText("4");
    user([&] { w.Text7_LostFocus(); });
    const std::string file = dataPath("empty-cube");
    save(file);
    EXPECT_EQ(docs.read("QuolixDATA/empty-cube"), "4,4,4,90,90,90,\"P\",221,\"abc\"\r\n0\r\n");

    // Si is loaded first so that the empty state seen afterwards must come from the file and not
    // be left over.
    load(dataPath("Si"));
    load(file);
    // Both counts are shown as read, " 0" sites and " 0" card lines, and with no cell atoms
    // Label20 is blank.
    EXPECT_EQ(w.Label19->caption(), " 0");
    EXPECT_EQ(w.Label31->caption(), " 0");
    EXPECT_EQ(w.List1->listCount(), 0);
    EXPECT_EQ(w.Label20->caption(), "");
    // Calc ran: reflections are found, but none is listed.
    EXPECT_GT(static_cast<int>(model().Nref), 0);
    EXPECT_EQ(w.Label26->caption(), plainText(model().Nref));
    EXPECT_EQ(w.List2->listCount(), 0);
}

// The Al-JCPDS file has no sites and nine card lines, and its reflection list is built from those
// lines. Loading Si afterwards keeps the nine lines in wb->jcpds but blanks Label31.
TEST_F(CrystalFileWindow, JcpdsCrystal) {
    Main1& w = main1();
    load(dataPath("Al-JCPDS"));
    EXPECT_EQ(w.Label19->caption(), " 0");
    EXPECT_EQ(w.Label31->caption(), " 9");
    EXPECT_EQ(wb->jcpds.size(), 9u);
    EXPECT_GT(w.List2->listCount(), 0);
    // A crystal with sites keeps the card lines.
    load(dataPath("Si"));
    EXPECT_EQ(wb->jcpds.size(), 9u);
    EXPECT_EQ(w.Label31->caption(), "");
}

// A card-line count of -2 is accepted without a message and shown as read in Label31. The lines
// kept from the JCPDS crystal loaded before are dropped.
TEST_F(CrystalFileWindow, NegativeLineCountShowsAsReadWithNoLines) {
    Main1& w = main1();
    load(dataPath("Al-JCPDS"));
    const std::string file = docs.write("QuolixDATA/neg.dat", "4,4,4,90,90,90,\"P\",221,\"abc\"\r\n0\r\n-2\r\n");
    load(file);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(w.Label19->caption(), " 0");
    EXPECT_EQ(w.Label31->caption(), "-2");
    EXPECT_TRUE(wb->jcpds.empty());
    EXPECT_GT(static_cast<int>(model().Nref), 0);  // Calc ran, with nothing to list
    EXPECT_EQ(w.List2->listCount(), 0);
}

// Writes a file holding only a hexagonal cell line (group 194), then loads Si so that old
// reflections and cell atoms exist, and sets the intensity fix. Each test can then see which of
// these a cell-only file keeps.
struct CellOnlyFixture : CrystalWindowTest {
    std::string file;
    int nrefBefore = 0;
    std::vector<std::string> cellBefore;
    CellOnlyFixture() {
        file = docs.write("QuolixDATA/cell-only.dat", "3.2094,3.2094,5.2108,90,90,120,\"P\",194,\"abc\"\r\n");
        load(dataPath("Si"));
        nrefBefore = model().Nref;
        wb->Pattern2().Check4->setValue(1);
    }
};

// A cell-only load fills the boxes, path and titles and clears the fix, but reads the site count
// as -1. Both lists and their count labels go empty, while Nref and the eight cell atoms of Si
// stay in memory.
TEST_F(CellOnlyFixture, LoadSetsBoxesPathAndTitlesAndKeepsTheOldList) {
    Main1& w = main1();
    load(file);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(w.Text3->text(), " 5.2108");
    EXPECT_EQ(w.Label17->caption(), "HEXA");
    EXPECT_EQ(w.Text17->text(), file);
    EXPECT_EQ(wb->Pattern2().caption(), "cell-only.dat - Kikuchi Pattern");
    EXPECT_EQ(wb->Pattern2().Check4->value(), 0);
    EXPECT_EQ(w.Label19->caption(), "-1");
    EXPECT_EQ(static_cast<int>(wb->Natom()), -1);
    EXPECT_EQ(w.List1->listCount(), 0);
    EXPECT_EQ(w.List2->listCount(), 0);
    EXPECT_EQ(w.Label20->caption(), "");
    EXPECT_EQ(w.Label26->caption(), "");
    EXPECT_EQ(static_cast<int>(model().Nref), nrefBefore);  // the old list stays in memory
    EXPECT_EQ(wb->cellAtoms.size(), 8u);

    // Saved again, it writes -1 and loads back as a crystal without sites.
    save(dataPath("cell-only-again"));
    // The -1 site count is written back unchanged after the cell line, so the copy loads again as
    // a crystal without sites.
    EXPECT_EQ(docs.read("QuolixDATA/cell-only-again"),
              "3.2094,3.2094,5.2108,90,90,120,\"P\",194,\"abc\"\r\n-1\r\n");
}

// select() reads the same file through the crystal select. The cell boxes and site count change,
// but the path box, the window titles, the intensity fix and Nref all remain those of Si.
TEST_F(CellOnlyFixture, CrystalSelectLeavesPathTitlesAndIntensityFix) {
    Main1& w = main1();
    select(file);
    EXPECT_EQ(w.Text3->text(), " 5.2108");
    EXPECT_EQ(w.Text17->text(), dataPath("Si"));
    EXPECT_EQ(wb->Pattern2().caption(), "Si - Kikuchi Pattern");
    EXPECT_EQ(wb->PATTERN3().Label6->caption(), "Si");
    EXPECT_EQ(wb->Pattern2().Check4->value(), 1);
    EXPECT_EQ(w.Label19->caption(), "-1");
    EXPECT_EQ(static_cast<int>(model().Nref), nrefBefore);
}

// Through the crystal select a full file does set the path and titles. Label31 is not touched, so
// the JCPDS count " 9" stays beside Mg's single site.
TEST_F(CrystalFileWindow, CrystalSelectOfAFullFileSetsTheTitlesAndKeepsLabel31) {
    Main1& w = main1();
    load(dataPath("Al-JCPDS"));
    select(dataPath("Mg"));
    EXPECT_EQ(w.Text17->text(), dataPath("Mg"));
    EXPECT_EQ(wb->Pattern2().Label18->caption(), "Mg");
    EXPECT_EQ(wb->Zaxis().caption(), "Mg - Zone Axis Map");
    EXPECT_EQ(w.Label31->caption(), " 9");  // left as the JCPDS crystal showed it
    EXPECT_EQ(w.Label19->caption(), " 1");
    EXPECT_GT(w.List2->listCount(), 0);
}

// Selecting a crystal before the main window was ever shown loads that window hidden, with Combo1
// at its default "20", and still computes the reflections.
TEST_F(CrystalFileWindow, CrystalSelectLoadsTheWindowHiddenWithItsDefaults) {
    select(dataPath("Si"));
    EXPECT_TRUE(main1().isLoaded());
    EXPECT_FALSE(main1().isVisible());
    EXPECT_EQ(main1().Combo1->text(), "20");
    EXPECT_EQ(main1().Label16->caption(), "Fd-3m");
    EXPECT_GT(static_cast<int>(model().Nref), 0);
}

// Here the site count -3 is followed by three values and then the count 2 with its two sites. Both
// sites are read, Cl1 second, without any message. The Na and Cl sites give four atoms each in the
// F cell, eight in all.
TEST_F(CrystalFileWindow, OlderLayoutLoadsItsSites) {
    const std::string file = docs.write("QuolixDATA/old.dat",
                                        "4.2,4.2,4.2,90,90,90,\"F\",225,\"abc\"\r\n-3\r\n7\r\n8\r\n9\r\n2\r\n"
                                        "\"Na1\",\"Na\",1,0,0,0,.5\r\n\"Cl1\",\"Cl\",1,.5,.5,.5,.5\r\n");
    load(file);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(main1().Label19->caption(), " 2");
    ASSERT_EQ(wb->atomSites.size(), 2u);
    EXPECT_EQ(wb->atomSites[1].name, "Cl1");
    EXPECT_EQ(main1().Label20->caption(), " 8(8.0)");
}

// A crystal file whose cell cannot be listed yet loads, and its message
// says once what became of the list.
TEST_F(CrystalFileWindow, ACellNotEnteredYetLoadsWithAnEmptyList) {
    // A cell length a of 0 cannot be listed, yet the file still loads. The one message names a=,
    // says the list is empty until Calc, and must not claim the crystal stayed as it was. The
    // single Na site at the origin gives four atoms in the F cell.
    load(dataPath("Si"));
    dialogs.messages.clear();
    load(docs.write("QuolixDATA/nocell.dat",
                    "0,5.64,5.64,90,90,90,\"F\",225,\"abc\"\r\n1\r\n\"Na1\",\"Na\",1,0,0,0,1.6\r\n"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const std::string& text = dialogs.messages[0].text;
    EXPECT_NE(text.find("a="), std::string::npos) << text;
    EXPECT_NE(text.find("its list is empty until Calc"), std::string::npos) << text;
    EXPECT_EQ(text.find("stays as it was"), std::string::npos) << text;
    EXPECT_EQ(main1().List2->listCount(), 0);
    EXPECT_EQ(main1().Label20->caption(), " 4(4.0)");
}

// An item of megabytes after the last record: the message quotes its start
// and still gives the reason.
TEST_F(CrystalFileWindow, AHugeTrailingItemIsQuotedShort) {
    load(dataPath("Si"));
    dialogs.messages.clear();
    const std::string file = docs.write("QuolixDATA/huge.dat", "4,4,4,90,90,90,\"P\",221,\"abc\"\r\n0\r\n0\r\n" +
                                                                 std::string(10'000'000, 'x') + "\r\n");
    load(file);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const std::string& text = dialogs.messages[0].text;
    EXPECT_LT(text.size(), file.size() + 200);
    EXPECT_NE(text.find("line 4: the file goes on after its last record (\"" + std::string(40, 'x') + "...\")"),
              std::string::npos)
        << text.substr(0, 300);
    EXPECT_NE(text.find("Nothing was changed."), std::string::npos);
    EXPECT_EQ(main1().Label16->caption(), "Fd-3m");
}

// Each kind of bad file is refused with a message and changes nothing.
struct BadFile {
    // name names the test instance and the file written under QuolixDATA, and fault is text that
    // the single message must contain.
    const char* name;
    std::string text;  // empty: the file does not exist
    const char* fault;
};

class MalformedFileLoad : public CrystalWindowTest, public ::testing::WithParamInterface<BadFile> {};

// Mg is loaded first and its cell, lists, boxes and count label are recorded. After the bad load,
// exactly one message must name both the file and the fault. Each recorded value, the single site,
// the captions, the path and Mg's two cell atoms must be left unchanged.
TEST_P(MalformedFileLoad, LeavesTheCrystalUnchanged) {
    const BadFile& bad = GetParam();
    Main1& w = main1();
    load(dataPath("Mg"));
    const CrystalModel before = model();
    const std::vector<std::string> cells = listRows(*w.List1);
    const std::vector<std::string> refs = listRows(*w.List2);
    const std::string boxes = w.Text1->text() + w.Text3->text() + w.Text6->text() + w.Text7->text();
    const std::string cellCount = w.Label20->caption();

    // missing.dat is never written, so the load of an empty-text case fails to open it.
    const std::string file =
        bad.text.empty() ? dataPath("missing.dat") : docs.write(std::string("QuolixDATA/") + bad.name, bad.text);
    dialogs.messages.clear();
    load(file);

    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find(file), std::string::npos) << dialogs.messages[0].text;
    EXPECT_NE(dialogs.messages[0].text.find(bad.fault), std::string::npos) << dialogs.messages[0].text;
    EXPECT_EQ(model().At.raw(), before.At.raw());
    EXPECT_EQ(model().Gammat.raw(), before.Gammat.raw());
    EXPECT_EQ(static_cast<int>(model().Sg), static_cast<int>(before.Sg));
    EXPECT_EQ(static_cast<int>(model().Nref), static_cast<int>(before.Nref));
    EXPECT_EQ(w.Text1->text() + w.Text3->text() + w.Text6->text() + w.Text7->text(), boxes);
    EXPECT_EQ(listRows(*w.List1), cells);
    EXPECT_EQ(listRows(*w.List2), refs);
    EXPECT_EQ(wb->atomSites.size(), 1u);
    EXPECT_EQ(w.Label19->caption(), " 1");
    EXPECT_EQ(wb->Pattern2().caption(), "Mg - Kikuchi Pattern");
    EXPECT_EQ(w.Text17->text(), dataPath("Mg"));
    EXPECT_EQ(w.dataFile(), dataPath("Mg"));
    EXPECT_EQ(w.Label16->caption() + w.Label17->caption(), "P63/mmcHEXA");
    EXPECT_EQ(w.Label20->caption(), cellCount);
    EXPECT_EQ(wb->cellAtoms.size(), 2u);
}

// Builds a P cubic file with n identical Fe sites at the origin. It is used with 1001 sites, a
// count that LOAD refuses.
std::string manySites(int n) {
    std::string s = "4,4,4,90,90,90,\"P\",221,\"abc\"\r\n" + std::to_string(n) + "\r\n";
    for (int i = 0; i < n; ++i) s += "\"A\",\"Fe\",1,0,0,0,0\r\n";
    return s;
}

// Sites on general positions of Fd-3m: 192 atoms each, far past the cell's 2000.
std::string generalSites(int n) {
    // Each site gets its own x, starting at 0.011 and rising by 0.0003, so no two sites coincide.
    // With 300 sites the cell would need 300 × 192 = 57,600 atoms.
    std::string s = "5.4309,5.4309,5.4309,90,90,90,\"F\",227,\"abc\"\r\n" + std::to_string(n) + "\r\n";
    for (int i = 0; i < n; ++i)
        s += "\"A" + std::to_string(i) + "\",\"Si\",1," + plainText(0.011 + i * 0.0003) + ",.13,.27,.5\r\n";
    return s;
}

// Each case is named after its name field, so a failure shows as, for example,
// Kinds/MalformedFileLoad.LeavesTheCrystalUnchanged/cut.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MalformedFileLoad,
    ::testing::Values(BadFile{"missing", "", "cannot be opened"},
                      BadFile{"notanumber", "4,four,4,90,90,90,\"P\",221,\"abc\"\r\n0\r\n", "line 1"},
                      BadFile{"cut", "4,4,4,90,90,90,\"P\",221,\"abc\"\r\n2\r\n\"A\",\"Fe\",1,0,0,0,0\r\n\"B\"\r\n",
                              "line 4"},
                      BadFile{"toomanysites", manySites(1001), "1001 atom sites"},
                      BadFile{"toomanylines",
                              "4,4,4,90,90,90,\"P\",221,\"abc\"\r\n0\r\n201\r\n" + [] {
                                  // The file declares 201 card lines after a site count of 0 and
                                  // then supplies all 201 of them, so it is refused for the count
                                  // alone and not for being cut short.
                                  std::string s;
                                  for (int i = 0; i < 201; ++i) s += "1,0,0,5\r\n";
                                  return s;
                              }(),
                              "201 JCPDS lines"},
                      BadFile{"hugelengths", "1E+30,1E+30,1E+30,90,90,90,\"P\",221,\"abc\"\r\n0\r\n", "gives no metric"},
                      BadFile{"flatangles", "5,5,5,170,170,170,\"P\",1,\"abc\"\r\n0\r\n", "do not form a cell"},
                      BadFile{"negativelength", "5,-5,5,90,90,90,\"P\",221,\"abc\"\r\n0\r\n", "cell length b -5 is below 0"},
                      BadFile{"groupwithoutfile", "5,5,5,90,90,90,\"P\",260,\"abc\"\r\n0\r\n",
                              "line 1: the space-group number 260 is not between 1 and 250"},
                      // Groups without a file of the program: the crystal before's would stay in use.
                      BadFile{"groupzero", "4.2,4.2,4.2,90,90,90,\"F\",0,\"abc\"\r\n1\r\n\"Na1\",\"Na\",1,0,0,0,.5\r\n",
                              "line 1: the space-group number 0 is not between 1 and 250"},
                      BadFile{"group300", "4,4,4,90,90,90,\"I\",300,\"abc\"\r\n", "the space-group number 300"},
                      BadFile{"groupminus1", "4.2,4.2,4.2,90,90,90,\"F\",\r\n-1,\"abc\"\r\n0\r\n",
                              "line 2: the space-group number -1 is not between 1 and 250"},
                      BadFile{"axiszzz", "5.6402,5.6402,5.6402,90,90,90,\"F\",225,\"zzz\"\r\n2\r\n"
                                         "\"Na1\",\"Na\",1,0,0,0,1.6\r\n\"Cl1\",\"Cl\",1,.5,.5,.5,1.2\r\n",
                              "line 1: the axis setting \"zzz\" is not one of abc, cab, bca, a-cb, ba-c, -cba"},
                      BadFile{"blanks", "5.6402 5.6402 5.6402 90 90 90 \"F\" 225 \"abc\"\r\n2\r\n"
                                        "\"Na1\" \"Na\" 1 0 0 0 1.6\r\n\"Cl1\" \"Cl\" 1 .5 .5 .5 1.2\r\n",
                              "blanks in place of commas"},
                      BadFile{"alpha359", "5,5,5,359,90,90,\"P\",1,\"abc\"\r\n0\r\n",
                              "line 1: the cell angle alpha 359 is not an angle of a cell, which lies above 0 and "
                              "below 180 degrees"},
                      // Site values the structure factors cannot carry.
                      BadFile{"negativeb", "4.2,4.2,4.2,90,90,90,\"F\",225,\"abc\"\r\n1\r\n\"Na1\",\"Na\",1,0,0,0,-1E4\r\n",
                              "line 3: B = -10000 of site Na1 lies outside the range -100 to 1000"},
                      BadFile{"hugeoccupancy", "4.2,4.2,4.2,90,90,90,\"F\",225,\"abc\"\r\n1\r\n"
                                               "\"Na1\",\"Na\",1E30,0,0,0,.5\r\n",
                              "line 3: the occupancy 1E+30 of site Na1 lies outside the range 0 to 1000"},
                      BadFile{"pastthecell", generalSites(300), "cannot be expanded into the unit cell"},
                      BadFile{"trailing", "4,4,4,90,90,90,\"P\",221,\"abc\"\r\n0\r\n0\r\n1,2,3,4,5,6\r\n1,2,3,4,5,6\r\n",
                              "line 4: the file goes on after its last record"},
                      BadFile{"openquote", "4,4,4,90,90,90,\"P\",221,\"abc\r\n", "line 1: a text in quotes"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// A crystal that LOAD would refuse is not saved: the message names what is
// wrong and its range, no file is asked for, and the old file stays.
struct UnloadableCrystal {
    // make alters the loaded silicon before SAVE, and fault is text that the refusal message must
    // contain.
    const char* name;
    std::function<void(CrystalWindowTest&)> make;  // what the user does to the loaded silicon
    const char* fault;
};
// Prints only the name, so gtest shows a failing case's parameter as its name instead of a byte
// dump.
std::ostream& operator<<(std::ostream& os, const UnloadableCrystal& c) { return os << c.name; }

struct UnloadableSave : CrystalWindowTest, ::testing::WithParamInterface<UnloadableCrystal> {};

// Si is loaded, broken by make, and saved over itself with Yes already queued for the replace
// question. The save must stop before asking for a file and show one message with the fault and
// "Nothing was written.". The Si file and the path box must stay as they were.
TEST_P(UnloadableSave, IsRefusedAndTheOldFileKept) {
    const UnloadableCrystal& bad = GetParam();
    load(dataPath("Si"));
    bad.make(*this);
    const std::string old = docs.read("QuolixDATA/Si");
    const std::size_t requests = dialogs.fileRequests.size();
    dialogs.messages.clear();
    dialogs.replaceAnswers.push_back(true);
    save(dataPath("Si"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const std::string& text = dialogs.messages[0].text;
    EXPECT_NE(text.find(bad.fault), std::string::npos) << text;
    EXPECT_NE(text.find("Nothing was written."), std::string::npos) << text;
    EXPECT_EQ(dialogs.fileRequests.size(), requests);  // no file is asked for
    EXPECT_EQ(docs.read("QuolixDATA/Si"), old);
    EXPECT_EQ(main1().Text17->text(), dataPath("Si"));
}

// retype puts new text into a main-window box. The last two cases write site values straight into
// wb->atomSites, bypassing the boxes.
INSTANTIATE_TEST_SUITE_P(
    Faults, UnloadableSave,
    ::testing::Values(
        UnloadableCrystal{"GroupZero", [](CrystalWindowTest& t) { t.retype(*t.main1().Text7, "0"); },
                          "the space-group number 0 is not between 1 and 250"},
        UnloadableCrystal{"Group260", [](CrystalWindowTest& t) { t.retype(*t.main1().Text7, "260"); },
                          "the space-group number 260 is not between 1 and 250"},
        UnloadableCrystal{"Alpha200", [](CrystalWindowTest& t) { t.retype(*t.main1().Text4, "200"); },
                          "the cell angle alpha 200 is not an angle of a cell, which lies above 0 and below 180"},
        UnloadableCrystal{"NegativeLength", [](CrystalWindowTest& t) { t.retype(*t.main1().Text2, "-5"); },
                          "the cell length b -5 is below 0"},
        // Site values only an older state of the program could leave in memory.
        UnloadableCrystal{"HugeOccupancy", [](CrystalWindowTest& t) { t.wb->atomSites[0].occ = Real(2000); },
                          "the occupancy 2000 of site Si1 lies outside the range 0 to 1000"},
        UnloadableCrystal{"HugeB", [](CrystalWindowTest& t) { t.wb->atomSites[0].b = Real(-500); },
                          "B = -500 of site Si1 lies outside the range -100 to 1000"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qx::test
