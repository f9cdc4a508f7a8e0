#pragma once
// The X-ray powder profile window.  So far only its object and caption, which
// the crystal loader sets to the crystal's name.

#include "platform/controls.h"

namespace qx {

class Workbench;

class Xd : public ui::Form {
public:
    explicit Xd(Workbench& wb);

protected:
    void createControls() override {}

private:
    Workbench& wb;
};

}  // namespace qx
