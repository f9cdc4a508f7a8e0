#include "platform/printer.h"

namespace qx::ui {

std::string printZoneLine(const std::vector<std::string>& items) {
    std::string line;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            // The next zone that begins after the text printed so far.
            const std::size_t next = (line.size() / kPrintZone + 1) * kPrintZone;
            line.append(next - line.size(), ' ');
        }
        line += items[i];
    }
    return line;
}

void Printer::endDoc() {
    if (lines_.empty()) return;
    std::vector<std::string> doc;
    doc.swap(lines_);
    dialogs_.printDocument(doc);
}

}  // namespace qx::ui
