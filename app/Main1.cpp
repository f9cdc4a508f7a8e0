#include "app/Main1.h"

#include <QWidget>
#include <array>
#include <chrono>
#include <optional>

#include "app/Dring.h"
#include "app/FiberTexture.h"
#include "app/PATTERN3.h"
#include "app/Pattern.h"
#include "app/Pattern2.h"
#include "app/Xd.h"
#include "app/Zaxis.h"
#include "file_formats/crystal_file_check.h"
#include "app/hourglass.h"
#include "crystal_tools/radiation.h"
#include "app/workbench.h"
#include "crystal/axis_setting.h"
#include "crystal/cell_calc.h"
#include "crystal/number_text.h"
#include "crystal/reflection_list.h"
#include "crystal/space_group_file.h"
#include "crystal/unit_cell.h"
#include "platform/job_progress.h"
#include "platform/key_codes.h"

namespace qx {

namespace {

constexpr std::string_view kDataFolder = "C:\\My Documents\\QuolixDATA";
constexpr std::string_view kReflectionHeader =
    "    H   K   L     k/2    D(A)   2-Theta     A       B       F      I(powder)";

// A place given in screen pixels, as twips.
ui::Twips px(int left, int top, int width, int height) {
    return {ui::pixelsToTwips(left), ui::pixelsToTwips(top), ui::pixelsToTwips(width), ui::pixelsToTwips(height)};
}

bool inGroupRange(int sg, int last) { return sg >= 1 && sg <= last; }

}  // namespace

Main1::Main1(Workbench& w) : Form(w.dialogs, "Quolix ", ui::pixelsToTwips(950), ui::pixelsToTwips(696)), wb(w) {}

void Main1::createControls() {
    // Cell constants: a, b, c beside alpha, beta, gamma; the reciprocal cell below.
    make(Label1, px(8, 6, 200, 18)).setCaption("CELL CONSTANTS");
    const std::array<ui::Ctl<ui::Label>*, 6> cellLabels = {&Label2, &Label3, &Label4, &Label5, &Label6, &Label7};
    const std::array<ui::Ctl<ui::TextBox>*, 6> cellBoxes = {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6};
    const std::array<ui::Ctl<ui::Label>*, 6> recLabels = {&Label9, &Label10, &Label11, &Label12, &Label13, &Label14};
    const std::array<ui::Ctl<ui::TextBox>*, 6> recBoxes = {&Text8, &Text9, &Text10, &Text11, &Text12, &Text13};
    const std::array<const char*, 6> names = {"a=", "b=", "c=", "alpha=", "beta=", "gamma="};
    for (int i = 0; i < 6; ++i) {
        const int x = i < 3 ? 8 : 150;
        const int y = 28 + (i % 3) * 26;
        make(*cellLabels[i], px(x, y + 3, 50, 18)).setCaption(names[i]);
        make(*cellBoxes[i], px(x + 52, y, 88, 22));
        const int ry = 112 + (i % 3) * 26;
        make(*recLabels[i], px(x, ry + 3, 50, 18)).setCaption(names[i]);
        make(*recBoxes[i], px(x + 52, ry, 88, 22));
    }
    make(Label15, px(8, 193, 50, 18)).setCaption("V=");
    make(Text14, px(60, 190, 120, 22));

    make(Label18, px(8, 229, 60, 18)).setCaption("   S.G=");
    make(Text7, px(70, 226, 60, 22));
    make(Label16, px(140, 229, 80, 18));
    make(Label17, px(222, 229, 80, 18));
    make(List3, px(8, 254, 296, 140));
    make(Label21, px(8, 403, 90, 18)).setCaption("axis change");
    make(Combo2, px(100, 400, 90, 24));

    // Radiation.
    make(Option1, px(8, 432, 80, 20)).setCaption("X-ray");
    make(Option2, px(96, 432, 90, 20)).setCaption("Electron");
    make(Label22, px(8, 463, 110, 18)).setCaption("Acc. Vol.(kV) =");
    make(Combo1, px(120, 460, 90, 24));
    make(Label23, px(8, 491, 110, 18)).setCaption("Wave Length(A)=");
    make(Text16, px(120, 488, 100, 22));

    // Reflection-list options.
    make(Label25, px(8, 517, 110, 18)).setCaption("Dmin(A)=");
    make(Text15, px(120, 514, 100, 22));
    make(Check1, px(8, 544, 72, 20)).setCaption("-H calc");
    make(Check2, px(84, 544, 72, 20)).setCaption("-K calc");
    make(Check3, px(160, 544, 72, 20)).setCaption("-L calc");
    make(Label27, px(12, 570, 150, 18)).setCaption("h       k       l");
    make(Text18, px(8, 588, 40, 22));
    make(Text19, px(54, 588, 40, 22));
    make(Text20, px(100, 588, 40, 22));
    const std::array<ui::Ctl<ui::CheckBox>*, 6> filters = {&Check4, &Check5, &Check6, &Check7, &Check8, &Check9};
    const std::array<const char*, 6> filterCaptions = {" k mod 3=0", "(h-k) mod 3=0", "k mod 3<>0",
                                                       "(h-k) mod 3<>0", "h mod 3=0", "h mod 3<>0"};
    for (int i = 0; i < 6; ++i) {
        ui::CheckBox& c = make(*filters[i], px(8 + (i % 2) * 150, 618 + (i / 2) * 24, 146, 20));
        c.setCaption(filterCaptions[i]);
        c.setVisible(false);
    }

    // Counts, the unit-cell atoms and the reflection list.
    make(Label28, px(330, 6, 90, 18)).setCaption("No. of atom=");
    make(Label19, px(422, 6, 60, 18));
    make(Label29, px(500, 6, 90, 18)).setCaption("No. of ref.=");
    make(Label31, px(592, 6, 60, 18));
    make(Label30, px(330, 28, 160, 18)).setCaption("No. of atom in a cell =");
    make(Label20, px(492, 28, 140, 18));
    make(List1, px(330, 48, 610, 150));
    make(Command1, px(330, 204, 140, 26)).setCaption("Atomic Coordinates");
    make(Command15, px(474, 204, 130, 26)).setCaption("JCPDS reflections");
    make(Command11, px(608, 204, 110, 26)).setCaption("Atom Distance");
    make(Command2, px(722, 204, 100, 26)).setCaption("print to file");
    make(Command3, px(826, 204, 90, 26)).setCaption("Print out");
    make(Label24, px(330, 240, 610, 18)).setCaption(std::string(kReflectionHeader));
    make(List2, px(330, 258, 610, 296));
    // The header lines up with the list's columns only in the list's own font.
    Label24->widget()->setFont(List2->widget()->font());
    make(Label32, px(330, 565, 90, 18)).setCaption("No. of Ref.=");
    make(Label26, px(422, 565, 80, 18));
    make(Command6, px(520, 560, 80, 26)).setCaption("Calc");
    make(Command4, px(606, 560, 100, 26)).setCaption("print to file");
    make(Command5, px(712, 560, 90, 26)).setCaption("Print out");
    make(ProgressBar1, px(808, 564, 132, 18)).setVisible(false);
    make(Command7, px(330, 594, 150, 26)).setCaption("Powder XRD Pattern");
    make(Command8, px(484, 594, 150, 26)).setCaption("Electron Debye-ring");
    make(Command9, px(638, 594, 120, 26)).setCaption("Single Crystal");
    make(Command12, px(762, 594, 110, 26)).setCaption("Fiber Pattern");
    make(Command10, px(330, 626, 110, 26)).setCaption("KP CALC");
    make(Command13, px(444, 626, 130, 26)).setCaption("KP ANALYSIS(A)");
    make(Text17, px(330, 664, 610, 22));
    make(CommonDialog1);

    // Menus.
    ui::Menu& data = makeMenu(Crystal_Data, "Crystal_Data");
    makeMenu(DATA_SAVE, "SAVE", &data).onClick = [this] { DATA_SAVE_Click(); };
    makeMenu(DATA_LOAD, "LOAD", &data).onClick = [this] { DATA_LOAD_Click(); };
    addMenuSeparator(data);
    makeMenu(ImportFromICSD, "Import from icsd.txt", &data);
    makeMenu(ImportfromCIF, "Import from CIF", &data);
    addMenuSeparator(data);
    makeMenu(OWARI, "END", &data);
    ui::Menu& option = makeMenu(OPTION, "OPTION");
    makeMenu(RefselectON, "REF SELECT FOR SHEET SILICATES", &option).onClick = [this] { RefselectON_Click(); };
    makeMenu(Show_Utility, "Utility");

    // Handlers.
    for (int i = 0; i < 6; ++i) (*cellBoxes[i])->onChange = [this, i] { cellBoxChanged(i); };
    Text1->onKeyPress = [this](int& k) { enterKey(k, *Text2, true); };
    Text2->onKeyPress = [this](int& k) { enterKey(k, *Text3, false); };
    Text3->onKeyPress = [this](int& k) { enterKey(k, *Text4, false); };
    Text4->onKeyPress = [this](int& k) { enterKey(k, *Text5, false); };
    Text5->onKeyPress = [this](int& k) { enterKey(k, *Text6, false); };
    Text6->onKeyPress = [this](int& k) { enterKey(k, *Text7, false); };
    Text18->onKeyPress = [this](int& k) { enterKey(k, *Text19, false); };
    Text19->onKeyPress = [this](int& k) { enterKey(k, *Text20, false); };
    Text1->onLostFocus = [this] { Text1_LostFocus(); };
    Text7->onChange = [this] { Text7_Change(); };
    Text7->onLostFocus = [this] { Text7_LostFocus(); };
    Text15->onChange = [this] { Text15_Change(); };
    Text16->onChange = [this] { Text16_Change(); };
    Combo1->onClick = [this] { Combo1_Click(); };
    Combo1->onChange = [this] { radiationTyped_ = true; };
    Combo1->onKeyPress = [this](int& k) { Combo1_KeyPress(k); };
    Combo1->onLostFocus = [this] { Combo1_LostFocus(); };
    Combo2->onClick = [this] { Combo2_Click(); };
    List3->onClick = [this] { List3_Click(); };
    Command6->onClick = [this] { Command6_Click(); };
    wireCommands();
}

void Main1::Form_Load() {
    try {
        asf = loadScatteringTables(wb.documentsRoot);
    } catch (const LimitError& e) {
        msgBox(std::string(e.what()) + "\nStructure factors need the scattering-factor tables.", "Scattering factors");
    }
    CommonDialog1->initDir = wb.path(kDataFolder);
    Text15->setText("1.0");
    Option1->setValue(false);
    Option2->setValue(true);
    Check1->setValue(1);
    Check2->setValue(1);
    Check3->setValue(1);

    for (std::string_view item : kRadiationItems) Combo1->addItem(std::string(item));
    Combo1->setText("20");
    Combo1_Click();

    for (std::string_view setting : kAxisSettings) Combo2->addItem(std::string(setting));
    Combo2->setText("abc");
    AxisSet = "abc";

    try {
        SgName = SpaceGrLoad(wb.documentsRoot);
    } catch (const LimitError& e) {
        msgBox(std::string(e.what()) + "\nThe space-group list stays incomplete.", "Space groups");
    }
    SgName.resize(kSpaceGroupNameEntries);
    for (int i = 1; i <= kSpaceGroupCount; ++i)
        List3->addItem(numericText(i) + " " + SgName[static_cast<std::size_t>(i)]);
}

// ---- Radiation -------------------------------------------------------------

void Main1::Combo1_Click() {
    radiationTyped_ = false;  // a refused text is not offered again on LostFocus
    const RadiationChoice c = chooseRadiation(Combo1->text());
    CrystalModel& m = wb.model;
    if (c.kind == RadiationKind::XRay) {
        m.Rambda = *c.rambda;
        Text16->setText(c.wavelengthText);
        Option1->setValue(true);
    }
    m.Acvol = c.acvol;
    if (m.Acvol == 0) return;
    Option2->setValue(true);
    // The voltage boxes act only when they lose the focus, so this changes nothing else there.
    wb.PATTERN3().Text5->setText(c.voltageText);
    wb.Pattern2().Text21->setText(c.voltageText);
    if (!c.rambda) return;
    m.Rambda = *c.rambda;
    m.MMo = *c.mmo;
    Text16->setText(c.wavelengthText);
}

void Main1::Combo1_KeyPress(int& keyAscii) {
    if (keyAscii != ui::key::kEnter) return;
    keyAscii = 0;
    Combo1_Click();
}

// Only a typed text applies: passing through the list must not replace a
// wavelength typed into its box since the last choice.
void Main1::Combo1_LostFocus() {
    if (radiationTyped_) Combo1_Click();
}

void Main1::Text16_Change() { wb.model.Rambda = leadingReal(Text16->text(), "Wave Length(A)="); }

void Main1::Text15_Change() { wb.model.Dmin = leadingReal(Text15->text(), "Dmin(A)="); }

// ---- Cell and space group ----------------------------------------------------

void Main1::cellBoxChanged(int box) {
    const std::array<ui::Ctl<ui::TextBox>*, 6> boxes = {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6};
    CrystalModel& m = wb.model;
    const std::array<Real*, 6> values = {&m.At, &m.Bt, &m.Ct, &m.Alphat, &m.Betat, &m.Gammat};
    const std::array<const char*, 6> captions = {"a=", "b=", "c=", "alpha=", "beta=", "gamma="};
    const auto i = static_cast<std::size_t>(box);
    *values[i] = leadingReal((*boxes[i])->text(), captions[i]);
    for (const Real* v : values)
        if (*v == 0) return;
    CellCalc();
}

void Main1::CellCalc() {
    const CellCalcResult r = qx::CellCalc(wb.model);
    wb.model = r.model;
    if (r.outcome != CellOutcome::Computed) return;
    Text8->setText(r.texts.Text8);
    Text9->setText(r.texts.Text9);
    Text10->setText(r.texts.Text10);
    Text11->setText(r.texts.Text11);
    Text12->setText(r.texts.Text12);
    Text13->setText(r.texts.Text13);
    Text14->setText(r.texts.Text14);
}

void Main1::enterKey(int& keyAscii, ui::TextBox& next, bool constraintsFirst) {
    if (keyAscii != ui::key::kEnter) return;
    keyAscii = 0;
    if (constraintsFirst && inGroupRange(wb.model.Sg, 230)) Text7_LostFocus();
    next.setFocus();
}

void Main1::Text1_LostFocus() {
    if (inGroupRange(wb.model.Sg, 230)) Text7_LostFocus();
}

void Main1::Text7_Change() {
    Int16 sg;
    try {
        sg = Int16(leadingNumber(Text7->text()));
    } catch (const LimitError&) {
        throw LimitError("The space-group number " + Text7->text() + " is out of range.");
    }
    wb.model.Sg = sg;
    if (!inGroupRange(sg, 299)) {
        // The group file, system, symbol and lattice letter stay those of the last valid group.
        Label17->setCaption("");
        Label16->setCaption("");
        return;
    }
    const std::string file = spaceGroupFilePath(kSpaceGroupBoxPrefix, sg);
    SpaceGroupFile header;
    try {
        header = readSpaceGroupHeader(file, wb.documentsRoot);
    } catch (const LimitError& e) {
        Label17->setCaption("");
        Label16->setCaption("");
        msgBox(std::string(e.what()) + "\nThe previous space group stays in use.", "Space group");
        return;
    }
    SgFile = file;
    CrystalSystem = header.CrystalSystem;
    SgSymbol = header.SgSymbol;
    wb.model.Lt = SgSymbol.substr(0, 1);
    Label17->setCaption(CrystalSystem);
    Label16->setCaption(SgSymbol);
}

void Main1::Text7_LostFocus() {
    // The boxes that the crystal system fixes; each write runs the box's Change.
    const std::string a = Text1->text();
    const std::string& cs = CrystalSystem;
    if (cs == "CUBIC") {
        Text2->setText(a);
        Text3->setText(a);
        Text4->setText("90");
        Text5->setText("90");
        Text6->setText("90");
    } else if (cs == "HEXA" || cs == "TRIGO") {
        Text2->setText(a);
        Text4->setText("90");
        Text5->setText("90");
        Text6->setText("120");
    } else if (cs == "TETRA") {
        Text2->setText(a);
        Text4->setText("90");
        Text5->setText("90");
        Text6->setText("90");
    } else if (cs == "ORTHO") {
        Text4->setText("90");
        Text5->setText("90");
        Text6->setText("90");
    } else if (cs == "MONO") {
        Text4->setText("90");
        Text6->setText("90");
    }
}

void Main1::List3_Click() {
    for (int i = 0; i < kSpaceGroupCount; ++i)
        if (List3->selected(i)) Text7->setText(numericText(i + 1));
}

void Main1::Combo2_Click() { AxisSet = Combo2->text(); }

void Main1::RefselectON_Click() {
    for (ui::Ctl<ui::CheckBox>* c : {&Check4, &Check5, &Check6, &Check7, &Check8, &Check9}) (*c)->setVisible(true);
}

// ---- Unit cell and reflection list -------------------------------------------

void Main1::AtomCcalc() {
    const AtomSites none;
    AtomCcalcResult r = qx::AtomCcalc(wb.Natom() > 0 ? wb.atomSites : none, SgFile, AxisSet, wb.documentsRoot);
    wb.cellAtoms = std::move(r.cell);
    List1->clear();
    for (const std::string& row : r.List1) List1->addItem(row);
    Label20->setCaption(r.Label20);
}

void Main1::Command6_Click() {
    bool listed = false;
    try {
        listed = RefCalc();
    } catch (const LimitError& e) {
        throw LimitError(std::string(e.what()) + "\nThe reflection list stays as it was.");
    }
    if (listed) wb.PATTERN3().Hkl3make();
}

void Main1::expandSitesInForce() {
    if (wb.Natom() <= 0) return;
    // The sites expand with the group the box shows: one typed since they
    // were expanded, or one whose file could not be read, must not leave
    // the unit cell of the group before.
    const int sg = wb.model.Sg;
    if (!inGroupRange(sg, kSpaceGroupCount) || SgFile != spaceGroupFilePath(kSpaceGroupBoxPrefix, sg))
        throw LimitError("\"S.G=\" holds " + shownItem(Text7->text()) +
                         ", which is no space group of the program: the atom sites need a group from 1 to " +
                         std::to_string(kSpaceGroupCount) + " to expand with.");
    AtomCcalc();
}

void Main1::restoreListDmin() {
    // A refused Dmin must not stay in the box beside the list of another:
    // the pattern windows read it as the list's.
    if (!listDminText_) return;
    if (Text15->text() != *listDminText_) Text15->setText(*listDminText_);
    wb.model.Dmin = listDmin_;
}

void Main1::checkCalcBoxes() {
    // An empty cell or group box (the window opened again) stands for the
    // value in memory, which the cell check below tests; an empty index box
    // leaves that index free.
    const std::array<std::pair<ui::Ctl<ui::TextBox>*, const char*>, 10> boxes = {{{&Text1, "a="},
                                                                                   {&Text2, "b="},
                                                                                   {&Text3, "c="},
                                                                                   {&Text4, "alpha="},
                                                                                   {&Text5, "beta="},
                                                                                   {&Text6, "gamma="},
                                                                                   {&Text7, "S.G="},
                                                                                   {&Text18, "h"},
                                                                                   {&Text19, "k"},
                                                                                   {&Text20, "l"}}};
    for (const auto& [box, caption] : boxes) boxNumberIfAny((*box)->text(), caption);
    boxNumber(Text16->text(), "Wave Length(A)=");
}

bool Main1::askPositiveDmin() {
    CrystalModel& m = wb.model;
    const auto fault = [](const std::string& text) -> std::string {
        const std::optional<double> v = strictNumber(text);
        if (!v) return "\"" + shownItem(text) + "\" is not a number.";
        if (*v <= 0) return shownItem(text) + " is not a positive number.";
        return "";
    };
    std::string wrong = fault(Text15->text());
    if (wrong.empty()) {
        m.Dmin = *strictNumber(Text15->text());
        return true;
    }
    for (;;) {
        const std::string answer = inputBox("Dmin(A)= " + wrong + "\n" + std::string(kDminPrompt), std::string(kDminTitle));
        if (answer.find_first_not_of(' ') == std::string::npos) {
            // Cancel: back to the window with the Dmin of the list on show.
            m.Dmin = listDmin_;
            return false;
        }
        wrong = fault(answer);
        if (!wrong.empty()) continue;
        m.Dmin = *strictNumber(answer);
        // The box's Change reads the written text back: Dmin is what the box shows.
        Text15->setText(plainText(m.Dmin));
        return true;
    }
}

bool Main1::RefCalc() {
    CrystalModel& m = wb.model;
    checkCalcBoxes();
    // A box without a number withholds CellCalc, so the metric would still be
    // the previous cell's: refuse, and the shown list stays.
    if (const std::string fault = cellFault(m); !fault.empty()) throw LimitError(fault);
    expandSitesInForce();
    if (!askPositiveDmin()) return false;

    ReflectionListInput in = readReflectionListInput();
    const Hourglass busy(*this);
    // The list is built off the window thread so the windows keep painting;
    // the bar appears once the build has taken a while.  The build works on
    // its own copy of the crystal: a window event served meanwhile (a focus
    // change) may run a handler that edits the shared values.
    const CrystalModel model = wb.model;
    const AtomSites sites = wb.Natom() > 0 ? wb.atomSites : AtomSites{};
    const UnitCellAtoms cell = wb.cellAtoms;
    const JcpdsLines cards = wb.jcpds;
    const ScatteringTable table = asf.AsfX;
    ui::JobProgress shown;
    shown.setRange(0, 100);
    shown.showOn(*ProgressBar1);
    in.progress = [&shown](double done) { shown.raiseValue(100 * done); };
    ReflectionListResult r;
    try {
        ui::runShowingProgress([&] { r = qx::buildReflectionList(in, model, sites, cell, cards, table); }, shown,
                               [this] { return ProgressBar1.get(); }, {std::chrono::milliseconds(300), true});
    } catch (const LimitError&) {
        restoreListDmin();
        throw;
    }
    showReflectionList(r);
    return true;
}

ReflectionListInput Main1::readReflectionListInput() {
    ReflectionListInput in;
    in.dmin = wb.model.Dmin;
    in.minusH = Check1->value() == 1;
    in.minusK = Check2->value() == 1;
    in.minusL = Check3->value() == 1;
    in.fixedH = Text18->text();
    in.fixedK = Text19->text();
    in.fixedL = Text20->text();
    in.filters.kMod3Zero = Check4->value() == 1;
    in.filters.hMinusKMod3Zero = Check5->value() == 1;
    in.filters.kMod3NonZero = Check6->value() == 1;
    in.filters.hMinusKMod3NonZero = Check7->value() == 1;
    in.filters.hMod3Zero = Check8->value() == 1;
    in.filters.hMod3NonZero = Check9->value() == 1;
    in.radiation = Option2->value() ? RadiationKind::Electron : RadiationKind::XRay;
    in.sgSymbol = SgSymbol;
    in.nrefdraw = wb.model.Nrefdraw;
    return in;
}

void Main1::showReflectionList(ReflectionListResult& r) {
    CrystalModel& m = wb.model;
    // The shown list goes only once the new one stands: a refused Dmin keeps it.
    List2->clear();
    wb.reflections = std::move(r.table);
    m.Nref = r.nref;
    m.Nrefdraw = r.nrefdraw;
    m.Dmin = r.dmin;
    m.Lt = r.lt;
    List2->addItems(r.lines);
    listDmin_ = m.Dmin;
    listDminText_ = Text15->text();
    if (r.missingScatteringFactor)
        msgBox(noScatteringFactorText(r), std::string(kNoScatteringFactorTitle),
               ui::MessageIcon::Exclamation);
    Label26->setCaption(r.countText);
}

void Main1::clearReflectionList() {
    wb.reflections = ReflectionTable{};
    wb.model.Nref = 0;
    wb.model.Nrefdraw = 0;
    List2->clear();
    Label26->setCaption("");
}

void Main1::calcNewCrystal() {
    bool listed = false;
    try {
        listed = RefCalc();
    } catch (const LimitError& e) {
        clearReflectionList();
        msgBox(std::string(e.what()) + "\nThe crystal was stored; its list is empty until Calc.", "Calc");
        return;
    }
    if (!listed) {
        clearReflectionList();
        return;
    }
    wb.PATTERN3().Hkl3make();
}

// ---- Crystal data file -------------------------------------------------------

void Main1::DATA_SAVE_Click() { saveCrystal(); }

bool Main1::saveCrystal() {
    // What is saved is taken first: opening the dialog may load this window,
    // whose load handler sets its defaults.
    const CrystalModel m = wb.model;
    const CrystalCellRecord cell{m.At, m.Bt, m.Ct, m.Alphat, m.Betat, m.Gammat, m.Lt, m.Sg, AxisSet};
    const Int16 natom = wb.Natom();
    const AtomSites sites = wb.atomSites;
    const JcpdsLines jcpds = wb.jcpds;
    const CrystalFileContent content{cell, natom, sites, jcpds};
    // A crystal that LOAD would refuse is not written: its file could never be opened again.
    if (const std::string fault = crystalSaveFault(content, m, SgFile, wb.documentsRoot); !fault.empty()) {
        msgBox("The crystal cannot be saved: " + fault +
                   ", and LOAD would refuse a file holding it. Nothing was written.",
               "Crystal data file");
        return false;
    }
    CommonDialog1->initDir = wb.path(kDataFolder);
    // The crystal's own name in the folder of crystal data, never the file
    // the dialog last chose for another purpose (an imported CIF, a list).
    CommonDialog1->fileName = wb.crystalName;
    CommonDialog1->showSave();
    const std::string path = CommonDialog1->fileName;
    if (path.empty()) return false;
    writeCrystalFile(path, content);
    DataFile = path;
    Text17->setText(DataFile);
    wb.crystalName = CommonDialog1->fileTitle();
    wb.markCrystalUnchanged();
    return true;
}

bool Main1::Form_QueryUnload() {
    if (!wb.mayDiscardCrystal()) return false;
    // Given up or saved: the question is not asked again for this crystal.
    wb.markCrystalUnchanged();
    return true;
}

void Main1::DATA_LOAD_Click() { loadCrystal(false); }

void Main1::CRYSTAL_SELECT() { loadCrystal(true); }

void Main1::loadCrystal(bool select) {
    // The folder of crystal data files: never the folder of an imported
    // structure or a list file, which the dialog chose last.
    CommonDialog1->initDir = wb.path(kDataFolder);
    CommonDialog1->fileName.clear();
    CommonDialog1->showOpen();
    const std::string path = CommonDialog1->fileName;
    const std::string title = CommonDialog1->fileTitle();
    if (path.empty()) return;
    // The whole file is read and checked before anything is stored.
    const CrystalFileReadResult read = readCrystalFile(path);
    if (!read.ok()) {
        msgBox(read.error, "Crystal data file");
        return;
    }
    const CrystalFileData& d = *read.data;
    if (const std::string fault = crystalFileFault(d, wb.model, SgFile, wb.documentsRoot); !fault.empty()) {
        msgBox("The crystal data file " + path + " cannot be loaded: " + fault + ". Nothing was changed.",
               "Crystal data file");
        return;
    }
    if (!wb.mayDiscardCrystal()) return;
    DataFile = path;

    CrystalModel& m = wb.model;
    m.At = d.cell.a;
    m.Bt = d.cell.b;
    m.Ct = d.cell.c;
    m.Alphat = d.cell.alpha;
    m.Betat = d.cell.beta;
    m.Gammat = d.cell.gamma;
    m.Lt = d.cell.lattice;
    m.Sg = d.cell.sg;
    AxisSet = d.cell.axisSet;

    // The boxes' Change handlers recompute the metric and read the group.
    Text1->setText(numericText(m.At));
    Text2->setText(numericText(m.Bt));
    Text3->setText(numericText(m.Ct));
    Text4->setText(numericText(m.Alphat));
    Text5->setText(numericText(m.Betat));
    Text6->setText(numericText(m.Gammat));
    Text7->setText(numericText(m.Sg));
    Combo2->setText(AxisSet);

    if (d.natom > 0) {
        wb.atomSites = d.sites;
    } else {
        wb.setNoSites(d.natom);
        if (d.jcpds) wb.jcpds = *d.jcpds;
    }

    // A crystal select of a cell-only file leaves the path and the titles alone.
    if (!(select && d.cellOnly)) {
        Text17->setText(DataFile);
        showTitle(select, title);
    }
    wb.crystalName = title;
    wb.markCrystalUnchanged();

    const Int16 natom = wb.Natom();
    Label19->setCaption(numericText(natom));
    if (natom > 0) {
        if (!select) Label31->setCaption("");
        AtomCcalc();
        calcNewCrystal();
    } else if (natom == 0) {
        Label31->setCaption(numericText(d.njcpds));
        List1->clear();
        Label20->setCaption("");
        calcNewCrystal();
    } else {
        // No sites: the previous reflection list and unit cell stay in memory.
        List1->clear();
        List2->clear();
        Label20->setCaption("");
        Label31->setCaption("");
        Label26->setCaption("");
    }
}

void Main1::showTitle(bool select, const std::string& title) {
    // Each pattern window names the crystal first, then what it shows (by
    // the button that opens it): six windows of one crystal stay apart.
    auto named = [&title](const char* kind) { return title + " - " + kind; };
    if (!select) {
        wb.Pattern2().setCaption(named("Kikuchi Pattern"));
        wb.Pattern2().Label18->setCaption(title);
        wb.PATTERN3().Label6->setCaption(title);
    } else {
        wb.Pattern2().setCaption(named("Kikuchi Pattern"));
    }
    wb.Xd().setCaption(named("Powder XRD Pattern"));
    wb.Zaxis().setCaption(named("Zone Axis Map"));
    wb.Dring().setCaption(named("Electron Debye-ring"));
    wb.FiberTexture().setCaption(named("Fiber Pattern"));
    wb.Pattern().setCaption(named("Single Crystal"));
    wb.Pattern2().Check4->setValue(0);
    if (select) {
        wb.PATTERN3().Label6->setCaption(title);
        wb.Pattern2().Label18->setCaption(title);
    }
}

}  // namespace qx
