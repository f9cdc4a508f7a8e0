#include "app/PATTERN3.h"

#include "app/workbench.h"

namespace qx {

PATTERN3::PATTERN3(Workbench& w) : Form(w.dialogs, "KIKUCHI PATTERN ANALYSIS", 12000, 8400), wb(w) {}

void PATTERN3::createControls() {
    make(Label3, {8040, 300, 2100, 255}).setCaption("Acq. angle (deg.)=");
    make(Text3, {10200, 270, 1200, 300});
    make(Label14, {8040, 720, 2100, 255}).setCaption("X-shift (deg.)=");
    make(Text14, {10200, 690, 1200, 300});
    make(Label15, {8040, 1140, 2100, 255}).setCaption("Y-shift (deg.)=");
    make(Text15, {10200, 1110, 1200, 300});
}

}  // namespace qx
