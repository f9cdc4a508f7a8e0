#include "app/InputJCPDS.h"

#include "app/Main1.h"
#include "app/workbench.h"
#include "crystal/number_text.h"

namespace qx {

InputJCPDS::InputJCPDS(Workbench& w) : SiteGridForm(w, "JCPDS input", jcpdsGridShape(), 6300, 5880) {}

void InputJCPDS::createControls() { createGridControls(4200, 4440); }

GridLoad InputJCPDS::tableToGrid() const { return loadJcpdsGrid(wb.jcpds); }

void InputJCPDS::gridToTable(const GridTexts& texts) {
    JcpdsLines lines = jcpdsLinesFromGrid(texts);
    const int n = static_cast<int>(lines.size());
    wb.jcpds = std::move(lines);
    // From here on the crystal is described by its card lines, not by sites.
    wb.setNoSites(0);
    Main1& main = wb.Main1();
    main.Label31->setCaption(numericText(n));
    main.Label19->setCaption(numericText(0));
    main.List1->clear();
    main.Label20->setCaption("");
}

}  // namespace qx
