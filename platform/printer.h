#pragma once
// The printer's text output: each line is made of items placed in print
// zones of 14 columns (an item starts at the next zone after the previous
// one), and endDoc() sends the document.  With no printer installed the
// dialogs write a PDF file and say where.

#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace qx::ui {

inline constexpr int kPrintZone = 14;

// One printed line of items separated into print zones.
std::string printZoneLine(const std::vector<std::string>& items);

class Printer {
public:
    explicit Printer(Dialogs& dialogs) : dialogs_(dialogs) {}

    void print(const std::vector<std::string>& items) { lines_.push_back(printZoneLine(items)); }
    void printLine(const std::string& text) { lines_.push_back(text); }
    // Ends the document: it goes to the printer.  An empty document prints nothing.
    void endDoc();
    const std::vector<std::string>& pending() const { return lines_; }

private:
    Dialogs& dialogs_;
    std::vector<std::string> lines_;
};

}  // namespace qx::ui
