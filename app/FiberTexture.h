#pragma once
// The fiber texture pattern window.  So far only its object and caption,
// which the crystal loader sets to the crystal's name.

#include "platform/controls.h"

namespace qx {

class Workbench;

class FiberTexture : public ui::Form {
public:
    explicit FiberTexture(Workbench& wb);

protected:
    void createControls() override {}

private:
    Workbench& wb;
};

}  // namespace qx
