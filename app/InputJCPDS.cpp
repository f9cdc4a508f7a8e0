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
    wb.Main1().Label31->setCaption(numericText(n));
}

}  // namespace qx
