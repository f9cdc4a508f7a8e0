#include "app/PATTERN3.h"

#include "app/hourglass.h"
#include "app/workbench.h"
#include "crystal/number_text.h"

namespace qx {

PATTERN3::PATTERN3(Workbench& w) : Form(w.dialogs, "KIKUCHI PATTERN ANALYSIS", 12000, 8400), wb(w) {}

void PATTERN3::createControls() {
    // 512 x 512 pixels inside the 2-pixel border.
    make(Picture1, {120, 120, 7740, 7740});
    make(Label3, {8040, 300, 2100, 255}).setCaption("Acq. angle (deg.)=");
    make(Text3, {10200, 270, 1200, 300});
    make(Label14, {8040, 720, 2100, 255}).setCaption("X-shift (deg.)=");
    make(Text14, {10200, 690, 1200, 300});
    make(Label15, {8040, 1140, 2100, 255}).setCaption("Y-shift (deg.)=");
    make(Text15, {10200, 1110, 1200, 300});
    make(Label5, {8040, 1560, 2100, 255}).setCaption("Acc. Vol (kv)=");
    make(Text5, {10200, 1530, 1200, 300});
    make(Label2, {8040, 1980, 2100, 255}).setCaption("Nhkl=");
    make(Text2, {10200, 1950, 1200, 300});
    make(Label8, {10200, 2340, 1200, 255});
    make(Label6, {8040, 2760, 3360, 255});
}

void PATTERN3::Form_Load() {
    Text5->setText(wb.model.Acvol == 0 ? std::string("20") : numericText(wb.model.Acvol));
    Text2->setText("50");
    Nhkl3 = 50;
}

void PATTERN3::Hkl3make() {
    if (wb.model.Nref < 3) return;
    const Hourglass busy(*this);
    TripletTableResult r = qx::Hkl3make(Nhkl3, wb.reflections, wb.model.Nref, wb.model);
    Nhkl3 = r.nhkl3;
    if (r.text2) Text2->setText(*r.text2);
    Nhkl3new = r.nhkl3new;
    Label8->setCaption(r.label8);
    triplets = std::move(r.tables);
}

}  // namespace qx
