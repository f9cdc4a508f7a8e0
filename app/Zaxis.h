#pragma once
// The zone-axis map window.  So far only its object and caption, which the
// crystal loader sets to the crystal's name.

#include "platform/controls.h"

namespace qx {

class Workbench;

class Zaxis : public ui::Form {
public:
    explicit Zaxis(Workbench& wb);

protected:
    void createControls() override {}

private:
    Workbench& wb;
};

}  // namespace qx
