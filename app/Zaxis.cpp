#include "app/Zaxis.h"

#include "app/workbench.h"

namespace qx {

Zaxis::Zaxis(Workbench& w) : Form(w.dialogs, "Zone Axis", 9000, 9000), wb(w) {}

}  // namespace qx
