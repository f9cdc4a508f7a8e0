// The crystal data window's commands beside the crystal itself: the grids,
// the distance and utility windows, the structure imports, the list outputs
// and "END".

#include <array>
#include <filesystem>

#include "app/AtomDistance.h"
#include "app/Dring.h"
#include "app/FiberTexture.h"
#include "app/InputAtom.h"
#include "app/InputJCPDS.h"
#include "app/Main1.h"
#include "app/Pattern.h"
#include "app/PATTERN3.h"
#include "app/Pattern2.h"
#include "app/Utility.h"
#include "app/Xd.h"
#include "imports/cif_import.h"
#include "imports/icsd_import.h"
#include "file_formats/list_output.h"
#include "app/workbench.h"
#include "crystal/metric.h"
#include "crystal/number_text.h"
#include "crystal/record_file.h"

namespace qx {

namespace {

// The box that a structure import writes: Text1..Text6 the cell, Text7 the group.
ui::TextBox& importBox(Main1& w, int box) {
    const std::array<ui::Ctl<ui::TextBox>*, 7> boxes = {&w.Text1, &w.Text2, &w.Text3, &w.Text4,
                                                         &w.Text5, &w.Text6, &w.Text7};
    return **boxes.at(static_cast<std::size_t>(box - 1));
}

void writeRecords(const std::string& path, const std::vector<std::string>& lines) {
    RecordWriter out(path);
    for (const std::string& line : lines) out.writeLine(line);
    out.close();
}

}  // namespace

void Main1::wireCommands() {
    Command1->onClick = [this] { Command1_Click(); };
    Command15->onClick = [this] { Command15_Click(); };
    Command11->onClick = [this] { Command11_Click(); };
    Command9->onClick = [this] { Command9_Click(); };
    Command12->onClick = [this] { Command12_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
    Command3->onClick = [this] { Command3_Click(); };
    Command4->onClick = [this] { Command4_Click(); };
    Command5->onClick = [this] { Command5_Click(); };
    Command7->onClick = [this] { Command7_Click(); };
    Command8->onClick = [this] { Command8_Click(); };
    ImportfromCIF->onClick = [this] { ImportfromCIF_Click(); };
    ImportFromICSD->onClick = [this] { ImportFromICSD_Click(); };
    OWARI->onClick = [this] { OWARI_Click(); };
    Show_Utility->onClick = [this] { Show_Utility_Click(); };
    Command10->onClick = [this] { Command10_Click(); };
    Command13->onClick = [this] { Command13_Click(); };
}

// ---- Windows ---------------------------------------------------------------

namespace {
// Said by a pattern button that has nothing to draw, instead of doing nothing.
constexpr const char* kNoListMessage =
    "There is no reflection list yet: load a crystal (Crystal_Data, LOAD) or enter one, and press Calc.";
constexpr const char* kNoSitesMessage =
    "The spot pattern needs atom sites: enter them with \"Atomic Coordinates\" and press Calc.";
}  // namespace

void Main1::Command1_Click() { wb.InputAtom().show(); }

// The grid's "OK" makes the crystal one described by its card lines;
// "CANCEL" leaves the crystal, its lists and labels as they were.
void Main1::Command15_Click() { wb.InputJCPDS().show(); }

void Main1::Command11_Click() { wb.AtomDistance().show(); }

void Main1::Command7_Click() {  // "Powder XRD Pattern"
    if (wb.model.Nref <= 0) {
        msgBox(kNoListMessage, "Powder XRD Pattern");
        return;
    }
    Xd& xd = wb.Xd();
    xd.show();
    const CrystalModel& m = wb.model;
    // A Dmin of 0 leaves 0 here; the calculation then refuses it with a message.
    xd.Ttmax = m.Dmin > 0 ? Real(2 * static_cast<double>(ArcSin(m.Rambda / 2.0 / m.Dmin))) : Real(0);
    xd.Ttmin = 0;
    xd.Omega = 0.2;
    xd.Gratio = 50;
    xd.Pmax = xd.Mmax = xd.Nmax = 10000;
    xd.Imax = 0;
    xd.XDCalc();
    xd.Picture1->setPointer(ui::Pointer::Cross);
}

void Main1::Command8_Click() {  // "Electron Debye-ring"
    if (wb.model.Nref <= 0) {
        msgBox(kNoListMessage, "Electron Debye-ring");
        return;
    }
    Dring& dr = wb.Dring();
    dr.show();
    dr.Imax = 0;
    dr.Drmax = wb.model.Dmin > 0 ? Real(1 / static_cast<double>(wb.model.Dmin)) : Real(0);
    dr.Pmax = dr.Mmax = dr.Nmax = 10000;
    dr.Omega = 0.003;
    dr.DRCalc();
    dr.Picture1->setPointer(ui::Pointer::Cross);
    dr.Picture2->setPointer(ui::Pointer::Cross);
}

void Main1::Command9_Click() {  // "Single Crystal"
    // The area starts at twice the largest s of the list: 1 / Dmin, read
    // from the whole box ("0.5x" is refused, not taken as 0.5).
    const double dmin = boxNumber(Text15->text(), "Dmin(A)=");
    if (dmin == 0) {
        msgBox("Dmin is 0: enter the minimum d (A) before opening the spot pattern.", "Single Crystal");
        return;
    }
    const bool drawable = wb.model.Nref > 0 && wb.Natom() > 0;
    if (drawable) wb.Pattern().show();
    wb.Pattern().Text1->setText(numericText(1 / dmin));
    wb.view.Imax = 0;
    if (!drawable) msgBox(wb.model.Nref > 0 ? kNoSitesMessage : kNoListMessage, "Single Crystal");
}

void Main1::Command12_Click() {  // "Fiber Pattern"
    if (wb.model.Nref > 0)
        wb.FiberTexture().show();
    else
        msgBox(kNoListMessage, "Fiber Pattern");
}

void Main1::Show_Utility_Click() { wb.Utility().show(); }

void Main1::Command10_Click() {  // "KP CALC": the Kikuchi window with a centred camera
    Pattern2& kikuchi = wb.Pattern2();
    kikuchi.show();
    kikuchi.Check2->setValue(0);
    kikuchi.Option1->setValue(true);
    wb.camera.XYRatio = 1;
    wb.camera.XShiftDeg = 0;
    wb.camera.YShiftDeg = 0;
    kikuchi.Text14->setText(plainText(wb.camera.XShiftDeg));
    kikuchi.Text15->setText(plainText(wb.camera.YShiftDeg));
}

void Main1::Command13_Click() { wb.PATTERN3().show(); }  // "KP ANALYSIS(A)"

void Main1::OWARI_Click() {
    wb.quitProgram();
}

// ---- Structure imports ---------------------------------------------------------

void Main1::ImportfromCIF_Click() { importStructure(importCif, "Import from CIF"); }
void Main1::ImportFromICSD_Click() { importStructure(importIcsd, "Import from icsd.txt"); }

void Main1::importStructure(StructureImport (*reader)(const std::string&), const std::string& title) {
    CommonDialog1->showOpen();
    const std::string path = CommonDialog1->fileName;
    const std::string fileTitle = CommonDialog1->fileTitle();
    if (path.empty()) return;
    // The whole file is read and checked first, the group and the unit-cell
    // expansion included: a refused file changes nothing.
    const StructureImport in = checkImport(reader(path), ImportTarget{wb.documentsRoot, AxisSet, &asf.AsfX});
    if (!in.ok()) {
        msgBox(in.fault->message(), title);
        return;
    }
    if (!wb.mayDiscardCrystal()) return;
    // In the file's order: each box's Change stores its value and recomputes.
    for (const BoxWrite& w : in.boxWrites) importBox(*this, w.box).setText(w.text);
    AtomSites sites = importedSites(in.sites);
    const int n = static_cast<int>(sites.size());
    if (n > 0) {
        wb.atomSites = std::move(sites);
    } else {
        wb.setNoSites(0);
        // The card lines were the crystal before's: this one has none.
        wb.jcpds.clear();
    }
    Label19->setCaption(numericText(n));
    Label31->setCaption("");
    AtomCcalc();

    // The new crystal is named after its file, which is no crystal data
    // file: the file line says where it came from, and SAVE proposes the
    // name in the crystal data folder.
    const std::string name = std::filesystem::path(fileTitle).stem().string();
    wb.crystalName = name;
    wb.markCrystalUnsaved();
    showTitle(false, name);
    Text17->setText(path + "  (" + title + "; not saved)");
    if (n > 0) {
        calcNewCrystal();
    } else {
        // Without sites the list would come from the card lines of the crystal before.
        clearReflectionList();
        msgBox("The file gives no atom sites: enter them with \"Atomic Coordinates\" and press Calc.", title);
    }
}

// ---- List outputs --------------------------------------------------------------

std::string Main1::listFilePath(const std::string& kind) {
    // A name of the list's own kind: the crystal data file is not proposed,
    // and the path chosen here is no crystal's path.
    CommonDialog1->fileName = wb.crystalShownName() + " " + kind + ".txt";
    CommonDialog1->showSave();
    return CommonDialog1->fileName;
}

void Main1::Command2_Click() {  // atom list "print to file"
    const std::string path = listFilePath("atom list");
    if (path.empty()) return;
    writeRecords(path, cellAtomListRecords(wb.cellAtoms));
}

void Main1::Command4_Click() {  // reflection list "print to file"
    const std::string path = listFilePath("reflection list");
    if (path.empty()) return;
    writeRecords(path, reflectionListRecords(wb.reflections, wb.model.Nref));
}

void Main1::Command3_Click() {  // atom list "Print out"
    for (const PrintItems& items : cellAtomPrintItems(wb.cellAtoms)) wb.printer.print(items);
    wb.printer.endDoc();
}

void Main1::Command5_Click() {  // reflection list "Print out"
    for (const PrintItems& items : reflectionPrintItems(wb.reflections, wb.model.Nref)) wb.printer.print(items);
    wb.printer.endDoc();
}

}  // namespace qx
