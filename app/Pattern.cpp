#include "app/Pattern.h"

#include "app/workbench.h"

namespace qx {

Pattern::Pattern(Workbench& w) : Form(w.dialogs, "ED PATTERN", 9000, 9000), wb(w) {}

}  // namespace qx
