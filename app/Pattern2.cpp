#include "app/Pattern2.h"

#include "app/workbench.h"

namespace qx {

Pattern2::Pattern2(Workbench& w) : Form(w.dialogs, "KIKUCHI PATTERN", 13500, 9300), wb(w) {}

void Pattern2::createControls() {
    make(Label18, {8400, 120, 4800, 285});
    make(Label21, {8400, 540, 1800, 285}).setCaption("Acc. Vol (kv)=");
    make(Text21, {10260, 510, 1200, 315});
    make(Check4, {8400, 960, 2100, 285}).setCaption("Intensity Fix");
}

}  // namespace qx
