#include "app/Dring.h"

#include "app/workbench.h"

namespace qx {

Dring::Dring(Workbench& w) : Form(w.dialogs, "DS-ring", 10095, 9945), wb(w) {}

}  // namespace qx
