#pragma once
// The electron Debye-Scherrer ring window.  So far only its object and
// caption, which the crystal loader sets to the crystal's name.

#include "platform/controls.h"

namespace qx {

class Workbench;

class Dring : public ui::Form {
public:
    explicit Dring(Workbench& wb);

protected:
    void createControls() override {}

private:
    Workbench& wb;
};

}  // namespace qx
