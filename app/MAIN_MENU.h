#pragma once
// The start menu: reads the camera parameter file and opens the working
// windows; its menu bar opens the camera parameters and utility windows.

#include "platform/controls.h"

namespace qx {

class Workbench;

class MAIN_MENU : public ui::Form {
public:
    explicit MAIN_MENU(Workbench& wb);

    ui::Ctl<ui::CommandButton> Command1{*this};  // "New Crystal Registration or Edit Crystal Data "
    ui::Ctl<ui::CommandButton> Command2{*this};  // "Calculate Kikuchi Pattern "
    ui::Ctl<ui::CommandButton> Command3{*this};  // "Analyze Kikuchi Pattern (three lines) "
    ui::Ctl<ui::CommandButton> Command5{*this};  // "Exit"
    ui::Ctl<ui::Label> Label1{*this};            // version
    ui::Ctl<ui::Menu> Camera_parameters{*this};
    ui::Ctl<ui::Menu> Show_Utility{*this};

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command5_Click();
    void Camera_parameters_Click();
    void Show_Utility_Click();

protected:
    void createControls() override;
    void Form_Load() override;
    bool Form_QueryUnload() override;

private:
    // Reads CameraFile into the six camera values; a file that cannot be
    // read raises LimitError and stores nothing.
    void readCameraValues();

    Workbench& wb;
};

}  // namespace qx
