#pragma once
// The atom-site and JCPDS grids: the cell texts of a 200-row grid, the typing
// buffer that collects keys until Enter stores them in the current cell, the
// count rule of "OK" and the tables made from the grid.  The windows keep the
// texts in their grid control and call these for every rule.

#include <optional>
#include <string>
#include <vector>

#include "crystal/crystal_tables.h"

namespace qx {

inline constexpr int kGridRows = 200;

struct GridShape {
    int lastColumn;                    // 7 for the atom sites, 4 for the JCPDS lines
    std::vector<std::string> headers;  // row 0, columns 1..lastColumn
};
GridShape atomGridShape();   // "Site Name", "Element", "Occupancy", "X", "Y", "Z", "Biso"
GridShape jcpdsGridShape();  // "I/Io", "H", "K", "L"

// Rows 0..200, columns 0..lastColumn.
using GridTexts = std::vector<std::vector<std::string>>;

struct GridCell {
    int row = 1;
    int col = 1;
    bool operator==(const GridCell&) const = default;
};

// An emptied grid with its row numbers (" 1" ... " 200") and headers.
GridTexts emptyGrid(const GridShape& shape);

struct GridLoad {
    std::optional<std::string> message;  // set: the table does not fit the grid; do not open it
    GridTexts texts;
    GridCell current;  // row count + 1, column 1
};
GridLoad loadAtomGrid(const AtomSites& sites);
GridLoad loadJcpdsGrid(const JcpdsLines& lines);

// A key typed while the grid has the focus.
struct GridKeyOutcome {
    std::string buffer;                   // the new text of the typing buffer (Text1)
    std::optional<std::string> cellText;  // Enter with a non-empty buffer: the current cell's new text
    GridCell current;                     // the cell current after the key
    std::optional<std::string> message;   // Enter in the last cell of row 200
};
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyBackspace = 8;
// Every key is consumed: the grid itself never edits a cell.
GridKeyOutcome gridKeyPress(int key, const std::string& buffer, GridCell current, int lastColumn);

// The rows before the first row whose column 1 is empty (200 when none is).
int gridCount(const GridTexts& texts);

// "OK" of the atom grid: sites from rows 1..count, every position shifted by
// the leading numbers of the origin-shift boxes.  Values that do not fit a
// Real raise LimitError.
AtomSites atomSitesFromGrid(const GridTexts& texts, const std::string& shiftX, const std::string& shiftY,
                            const std::string& shiftZ);
// "OK" of the JCPDS grid.  Indices outside the 16-bit range raise LimitError.
JcpdsLines jcpdsLinesFromGrid(const GridTexts& texts);

// "delete a row": rows below the current one move up; row 200 keeps its texts.
// Returns the new current cell (row 199, last column; unchanged on row 200).
GridCell deleteGridRow(GridTexts& texts, GridCell current, int lastColumn);

}  // namespace qx
