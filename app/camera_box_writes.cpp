#include "app/camera_box_writes.h"

#include "app/Main1.h"
#include "app/workbench.h"
#include "crystal/number_text.h"
#include "kikuchi/camera_boxes.h"

namespace qx {

void acqAngleBoxChanged(Workbench& wb, ui::TextBox& box) {
    ClampAcqAngle(box.text(), wb.camera.AcqAngle, wb.camera.XShiftDeg, wb.camera.YShiftDeg,
                  [&box](Real clamped) { box.setText(numericText(clamped)); });
}

void voltageBoxLostFocus(Workbench& wb, ui::TextBox& box, ui::TextBox& other) {
    // The crystal window's load writes its own voltage into this box: load it
    // first and put the typed voltage back, so that the typed one counts.
    Main1& crystal = wb.Main1();
    if (!crystal.isLoaded()) {
        const std::string typed = box.text();
        crystal.Combo1->text();
        box.setText(typed);
    }
    const RambdaCalcResult r = RambdaCalc(box.text());
    wb.model.Acvol = r.acvol;
    if (!r.electron) return;
    crystal.Combo1->setText(box.text());
    other.setText(box.text());
    crystal.Option2->setValue(true);
    wb.model.Rambda = r.rambda;
    crystal.Text16->setText(r.wavelengthText);
    wb.model.MMo = 1;
}

}  // namespace qx
