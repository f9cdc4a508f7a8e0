#include "app/camera_box_writes.h"

#include "app/Main1.h"
#include "app/workbench.h"
#include "crystal/number_text.h"
#include "kikuchi/camera_boxes.h"

namespace qx {

void acqAngleBoxChanged(Workbench& wb, ui::TextBox& box, std::string_view caption) {
    ClampAcqAngle(box.text(), caption, wb.camera.AcqAngle, wb.camera.XShiftDeg, wb.camera.YShiftDeg,
                  [&box](Real clamped) { box.setText(numericText(clamped)); });
}

void voltageBoxLostFocus(Workbench& wb, ui::TextBox& box, std::string_view caption,
                         const std::function<ui::TextBox&()>& other) {
    const std::string typed = box.text();
    const RambdaCalcResult r = RambdaCalc(typed, caption);
    if (r.electron) {
        // The crystal window's load handler selects 20 kV and writes that into
        // this box; load it first, so that the voltage just typed is the one
        // that counts and the wavelength matches it.
        wb.Main1().ensureLoaded();
        box.setText(typed);
    }
    wb.model.Acvol = r.acvol;
    if (!r.electron) return;
    Main1& crystal = wb.Main1();
    crystal.Combo1->setText(box.text());
    other().setText(box.text());
    crystal.Option2->setValue(true);
    wb.model.Rambda = r.rambda;
    crystal.Text16->setText(r.wavelengthText);
    wb.model.MMo = r.mmo;
}

}  // namespace qx
