#include "app/Xd.h"

#include "app/workbench.h"

namespace qx {

Xd::Xd(Workbench& w) : Form(w.dialogs, "X-ray Powder Diffraction", 12375, 7170), wb(w) {}

}  // namespace qx
