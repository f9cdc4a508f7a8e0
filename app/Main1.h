#pragma once
// The crystal data window: cell constants, space group, axis setting,
// radiation and the reflection-list options of the current crystal, the
// unit-cell atom list and the reflection list, and the crystal data file
// menu.  The crystal model itself lives in the Workbench and outlives the
// window; the boxes are its view.

#include <optional>
#include <string>
#include <vector>

#include "file_formats/crystal_file.h"
#include "imports/structure_import.h"
#include "crystal/scattering_table.h"
#include "platform/controls.h"

namespace qx {

class Workbench;
struct ReflectionListInput;
struct ReflectionListResult;

class Main1 : public ui::Form {
public:
    explicit Main1(Workbench& wb);

    // Cell constants, reciprocal cell and volume.
    ui::Ctl<ui::Label> Label1{*this};  // "CELL CONSTANTS"
    ui::Ctl<ui::Label> Label2{*this}, Label3{*this}, Label4{*this}, Label5{*this}, Label6{*this}, Label7{*this};
    ui::Ctl<ui::TextBox> Text1{*this}, Text2{*this}, Text3{*this}, Text4{*this}, Text5{*this}, Text6{*this};
    ui::Ctl<ui::Label> Label9{*this}, Label10{*this}, Label11{*this}, Label12{*this}, Label13{*this},
        Label14{*this}, Label15{*this};
    ui::Ctl<ui::TextBox> Text8{*this}, Text9{*this}, Text10{*this}, Text11{*this}, Text12{*this}, Text13{*this},
        Text14{*this};

    // Space group and axis setting.
    ui::Ctl<ui::Label> Label18{*this};  // "   S.G="
    ui::Ctl<ui::TextBox> Text7{*this};
    ui::Ctl<ui::Label> Label16{*this};  // symbol
    ui::Ctl<ui::Label> Label17{*this};  // crystal system
    ui::Ctl<ui::ListBox> List3{*this};
    ui::Ctl<ui::Label> Label21{*this};  // "axis change"
    ui::Ctl<ui::ComboBox> Combo2{*this};

    // Radiation and the reflection-list options.
    ui::Ctl<ui::OptionButton> Option1{*this};  // "X-ray"
    ui::Ctl<ui::OptionButton> Option2{*this};  // "Electron"
    ui::Ctl<ui::Label> Label22{*this};         // "Acc. Vol.(kV) ="
    ui::Ctl<ui::ComboBox> Combo1{*this};
    ui::Ctl<ui::Label> Label23{*this};  // "Wave Length(A)="
    ui::Ctl<ui::TextBox> Text16{*this};
    ui::Ctl<ui::Label> Label25{*this};  // "Dmin(A)="
    ui::Ctl<ui::TextBox> Text15{*this};
    ui::Ctl<ui::CheckBox> Check1{*this}, Check2{*this}, Check3{*this};
    ui::Ctl<ui::Label> Label27{*this};  // "h       k       l"
    ui::Ctl<ui::TextBox> Text18{*this}, Text19{*this}, Text20{*this};
    ui::Ctl<ui::CheckBox> Check4{*this}, Check5{*this}, Check6{*this}, Check7{*this}, Check8{*this}, Check9{*this};

    // Counts and lists.
    ui::Ctl<ui::Label> Label28{*this}, Label19{*this};  // "No. of atom=" and the site count
    ui::Ctl<ui::Label> Label29{*this}, Label31{*this};  // "No. of ref.=" and the JCPDS line count
    ui::Ctl<ui::Label> Label30{*this}, Label20{*this};  // "No. of atom in a cell =" and the cell-atom count
    ui::Ctl<ui::ListBox> List1{*this};                  // unit-cell atoms
    ui::Ctl<ui::Label> Label24{*this};                  // reflection list header
    ui::Ctl<ui::ListBox> List2{*this};                  // reflection list
    ui::Ctl<ui::Label> Label32{*this}, Label26{*this};  // "No. of Ref.=" and the reflection count
    ui::Ctl<ui::ProgressBar> ProgressBar1{*this};      // shown while a long reflection list is built
    ui::Ctl<ui::TextBox> Text17{*this};                 // path of the crystal data file

    // Commands.
    ui::Ctl<ui::CommandButton> Command1{*this}, Command15{*this}, Command11{*this}, Command2{*this},
        Command3{*this};
    ui::Ctl<ui::CommandButton> Command6{*this};  // "Calc"
    ui::Ctl<ui::CommandButton> Command4{*this}, Command5{*this}, Command7{*this}, Command8{*this}, Command9{*this},
        Command12{*this}, Command10{*this}, Command13{*this};

    ui::Ctl<ui::CommonDialog> CommonDialog1{*this};

    // Menus.
    ui::Ctl<ui::Menu> Crystal_Data{*this};
    ui::Ctl<ui::Menu> DATA_SAVE{*this};
    ui::Ctl<ui::Menu> DATA_LOAD{*this};
    ui::Ctl<ui::Menu> ImportFromICSD{*this};
    ui::Ctl<ui::Menu> ImportfromCIF{*this};
    ui::Ctl<ui::Menu> OWARI{*this};
    ui::Ctl<ui::Menu> OPTION{*this};
    ui::Ctl<ui::Menu> RefselectON{*this};
    ui::Ctl<ui::Menu> Show_Utility{*this};

    // Public values of the window.
    ScatteringTables asf;  // AsfX (X-rays and electrons) and AsfE
    std::string AxisSet;

    // Public procedures.
    void CRYSTAL_SELECT();
    // Expands the atom sites into the unit cell and lists them.
    void AtomCcalc();
    // The Calc step: the reflection list, then the analysis window's triplets.
    void Command6_Click();
    // "SAVE" as a question's Yes runs it: true once the crystal is written.
    bool saveCrystal();
    // After a new crystal (or new sites) was stored: the Calc step, or an
    // emptied list when it cannot run, so no list of the crystal before stays.
    void calcNewCrystal();

    // Event handlers.
    void Combo1_Click();
    // A voltage typed into the radiation list applies on Enter and when the
    // list loses the focus, as a Click on that text does.
    void Combo1_KeyPress(int& keyAscii);
    void Combo1_LostFocus();
    void Combo2_Click();
    void List3_Click();
    void Text1_LostFocus();
    void Text7_Change();
    void Text7_LostFocus();
    void Text15_Change();
    void Text16_Change();
    void RefselectON_Click();
    void DATA_SAVE_Click();
    void DATA_LOAD_Click();

    // Commands, imports and list outputs (crystal_window_commands.cpp).
    void Command1_Click();   // "Atomic Coordinates"
    void Command15_Click();  // "JCPDS reflections"
    void Command11_Click();  // "Atom Distance"
    void Command9_Click();   // "Single Crystal"
    void Command12_Click();  // "Fiber Pattern"
    void Command2_Click();   // atom list "print to file"
    void Command3_Click();   // atom list "Print out"
    void Command4_Click();   // reflection list "print to file"
    void Command5_Click();   // reflection list "Print out"
    void Command7_Click();   // "Powder XRD Pattern"
    void Command8_Click();   // "Electron Debye-ring"
    void ImportfromCIF_Click();
    void ImportFromICSD_Click();
    void OWARI_Click();         // "END"
    void Show_Utility_Click();  // "Utility"
    void Command10_Click();     // "KP CALC"
    void Command13_Click();     // "KP ANALYSIS(A)"

    // The private values, readable for the windows that share the crystal.
    const std::string& crystalSystem() const { return CrystalSystem; }
    const std::string& sgSymbol() const { return SgSymbol; }
    const std::string& sgFile() const { return SgFile; }
    const std::string& dataFile() const { return DataFile; }
    const std::vector<std::string>& sgNames() const { return SgName; }

protected:
    void createControls() override;
    void Form_Load() override;
    bool Form_QueryUnload() override;

private:
    void cellBoxChanged(int box);
    void CellCalc();
    void enterKey(int& keyAscii, ui::TextBox& next, bool constraintsFirst);
    // False when the user cancels the Dmin question: nothing changes then.
    bool RefCalc();
    // The list's input from the radiation, sign, index and filter boxes.
    ReflectionListInput readReflectionListInput();
    // A built list into List2, the crystal's counts and Label26.
    void showReflectionList(ReflectionListResult& r);
    // Dmin from its box, asking while it is not one positive number; false on Cancel.
    bool askPositiveDmin();
    // The boxes a calculation reads besides Dmin must each hold one number.
    void checkCalcBoxes();
    void clearReflectionList();
    // Calc expands the atom sites anew with the group and axis setting in force.
    void expandSitesInForce();
    // After a refused list: the Dmin box shows the Dmin of the list on show.
    void restoreListDmin();
    // LOAD and CRYSTAL_SELECT: the same steps with a few differences.
    void loadCrystal(bool select);
    void showTitle(bool select, const std::string& title);
    // Hooks the commands above to their controls.
    void wireCommands();
    // The save dialog of "print to file" for a list of the kind named; "" when cancelled.
    std::string listFilePath(const std::string& kind);
    // "Import from CIF" and "Import from icsd.txt" with their reader.
    void importStructure(StructureImport (*reader)(const std::string&), const std::string& title);

    Workbench& wb;
    std::string CrystalSystem;
    std::string SgSymbol;
    std::string SgFile;
    std::vector<std::string> SgName;
    std::string DataFile;
    // The radiation list's text was typed and not yet applied.
    bool radiationTyped_ = false;
    // The Dmin of the list on show: what a cancelled Dmin question keeps.
    Real listDmin_ = 1;
    // The Dmin box's text when the list on show was built (none before the first list).
    std::optional<std::string> listDminText_;
};

}  // namespace qx
