#include "app/FiberTexture.h"

#include "app/workbench.h"

namespace qx {

FiberTexture::FiberTexture(Workbench& w) : Form(w.dialogs, "Fiber Texture Pattern", 9000, 9000), wb(w) {}

}  // namespace qx
