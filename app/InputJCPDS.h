#pragma once
// The JCPDS grid "JCPDS input": the card lines of a crystal described by
// its powder reflections instead of atoms.

#include "app/site_grid_form.h"

namespace qx {

class InputJCPDS : public SiteGridForm {
public:
    explicit InputJCPDS(Workbench& wb);

protected:
    void createControls() override;
    GridLoad tableToGrid() const override;
    void gridToTable(const GridTexts& texts) override;
};

}  // namespace qx
