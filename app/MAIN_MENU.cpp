#include "app/MAIN_MENU.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

#include "app/CameraParameters.h"
#include "app/Main1.h"
#include "app/PATTERN3.h"
#include "app/Pattern2.h"
#include "app/Utility.h"
#include "app/workbench.h"

namespace qx {

namespace {
// The menu's background: a quiet gradient with the program's name.
QImage menuBackground(QSize size) {
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(32, 58, 96));
    g.setColorAt(0.3, QColor(70, 104, 148));
    g.setColorAt(0.3001, QColor(236, 239, 244));
    g.setColorAt(1, QColor(214, 221, 232));
    p.fillRect(img.rect(), g);
    p.setRenderHint(QPainter::Antialiasing);
    // A few faint bands, as on a backscatter pattern.
    p.setPen(QPen(QColor(255, 255, 255, 36), 10));
    const int h = size.height() * 3 / 10;
    p.drawLine(-20, h, size.width() / 2, -10);
    p.drawLine(size.width() / 3, h + 10, size.width() + 20, 0);
    p.setPen(QPen(QColor(255, 255, 255, 24), 18));
    p.drawLine(0, h / 3, size.width(), h * 2 / 3);
    QFont title("DejaVu Sans", 20, QFont::Bold);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 8, size.width(), h / 2 + 6), Qt::AlignHCenter | Qt::AlignBottom, "Quolix6");
    QFont sub("DejaVu Sans", 9);
    p.setFont(sub);
    p.setPen(QColor(220, 230, 245));
    p.drawText(QRect(0, h / 2 + 16, size.width(), h / 2 - 16), Qt::AlignHCenter | Qt::AlignTop,
               "Crystallography and Kikuchi pattern workbench");
    return img;
}
}  // namespace

MAIN_MENU::MAIN_MENU(Workbench& w) : Form(w.dialogs, "MAIN MENU", 6300, 5100), wb(w) {}

void MAIN_MENU::createControls() {
    setPicture(menuBackground(client()->size()));
    make(Command1, {600, 1800, 5100, 480}).setCaption("New Crystal Registration or Edit Crystal Data ");
    make(Command2, {600, 2400, 5100, 480}).setCaption("Calculate Kikuchi Pattern ");
    make(Command3, {600, 3000, 5100, 480}).setCaption("Analyze Kikuchi Pattern (three lines) ");
    make(Command5, {2250, 3780, 1800, 480}).setCaption("Exit");
    make(Label1, {120, 4650, 6060, 255}).setCaption(std::string(35, ' ') + "Ver. 6.37");
    Label1->setAlignment(ui::Align::Right);
    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
    Command3->onClick = [this] { Command3_Click(); };
    Command5->onClick = [this] { Command5_Click(); };
    makeMenu(Camera_parameters, " Camera Parameters ").onClick = [this] { Camera_parameters_Click(); };
    makeMenu(Show_Utility, "Utility").onClick = [this] { Show_Utility_Click(); };
}

void MAIN_MENU::Form_Load() {
    wb.camera.CameraFile = kDefaultCameraFile;
    try {
        readCameraValues();
    } catch (const LimitError& e) {
        // Start without a camera: every value 0, the default path kept.
        wb.camera.setRecord(CameraRecord{});
        msgBox(std::string(e.what()) + "\nThe camera values start at 0.", "Camera Parameters");
    }
}

void MAIN_MENU::readCameraValues() { wb.camera.setRecord(readCameraFile(wb.path(wb.camera.CameraFile))); }

void MAIN_MENU::Command1_Click() { wb.Main1().show(); }

void MAIN_MENU::Command2_Click() {
    wb.camera.XShiftDeg = 0;
    wb.camera.YShiftDeg = 0;
    wb.camera.XYRatio = 1;
    wb.Pattern2().show();
}

void MAIN_MENU::Command3_Click() {
    // The analysis starts from the stored camera; a file that cannot be read
    // leaves the values as they are and the window still opens.
    try {
        readCameraValues();
    } catch (const LimitError& e) {
        msgBox(std::string(e.what()) + "\nThe camera values stay as they were.", "Camera Parameters");
    }
    wb.PATTERN3().show();
}

void MAIN_MENU::Command5_Click() { wb.quitProgram(); }

// The start menu is the program's way to every window: closing it ends the
// program as "Exit" does.
bool MAIN_MENU::Form_QueryUnload() { return wb.quitProgram(); }

void MAIN_MENU::Camera_parameters_Click() { wb.CameraParameters().show(); }

void MAIN_MENU::Show_Utility_Click() { wb.Utility().show(); }

}  // namespace qx
