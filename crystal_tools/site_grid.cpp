/*
 * Converts between the atom-site or JCPDS tables and the text cells of a grid with 200 data rows.
 * Row 0 holds the headers and column 0 the row numbers. Loading fills rows 1..count and puts the
 * current cell just after them. Typed keys build a buffer, and Enter commits it to the current
 * cell and moves right, or on to the next row. Reading back stops at the first row whose column 1
 * is empty. deleteGridRow edits the texts in place; every other function works on copies and
 * returns values.
 */
#include "crystal_tools/site_grid.h"

#include "crystal/number_text.h"

namespace qx {

GridShape atomGridShape() { return {7, {"Site Name", "Element", "Occupancy", "X", "Y", "Z", "Biso"}}; }
GridShape jcpdsGridShape() { return {4, {"I/Io", "H", "K", "L"}}; }

GridTexts emptyGrid(const GridShape& shape) {
    // There are kGridRows + 1 rows, so data rows are indexed 1..200 directly.
    GridTexts t(kGridRows + 1, std::vector<std::string>(shape.lastColumn + 1));
    for (int r = 1; r <= kGridRows; ++r) t[r][0] = numericText(r);
    for (int c = 1; c <= shape.lastColumn; ++c) t[0][c] = shape.headers[c - 1];
    return t;
}

namespace {

GridLoad loadRows(const GridShape& shape, std::size_t count, const char* what,
                  auto&& fillRow) {
    GridLoad out;
    // A table that is too long returns only the message with empty texts, so no partial grid is
    // ever shown.
    if (count > static_cast<std::size_t>(kGridRows)) {
        out.message = "The crystal has " + std::to_string(count) + " " + what + "; the grid holds at most " +
                      std::to_string(kGridRows) + ".";
        return out;
    }
    out.texts = emptyGrid(shape);
    for (std::size_t i = 0; i < count; ++i) fillRow(out.texts[i + 1], i);
    // For example, three sites put the current cell at row 4, column 1; an empty table starts at
    // row 1.
    out.current = count >= 1 ? GridCell{static_cast<int>(count) + 1, 1} : GridCell{1, 1};
    return out;
}

}  // namespace

GridLoad loadAtomGrid(const AtomSites& sites) {
    // Columns: 1 name, 2 element, 3 occupancy, 4..6 x, y, z, 7 B, matching atomGridShape's
    // headers.
    return loadRows(atomGridShape(), sites.size(), "atom sites", [&](std::vector<std::string>& row, std::size_t i) {
        const AtomSite& s = sites[i];
        row[1] = s.name;
        row[2] = s.elem;
        row[3] = plainText(s.occ);
        for (int c = 0; c < 3; ++c) row[4 + c] = plainText(s.xyz[c]);
        row[7] = plainText(s.b);
    });
}

GridLoad loadJcpdsGrid(const JcpdsLines& lines) {
    return loadRows(jcpdsGridShape(), lines.size(), "JCPDS lines", [&](std::vector<std::string>& row, std::size_t i) {
        const JcpdsLine& l = lines[i];
        row[1] = plainText(l.i);
        row[2] = plainText(l.h);
        row[3] = plainText(l.k);
        row[4] = plainText(l.l);
    });
}

GridKeyOutcome gridKeyPress(int key, const std::string& buffer, GridCell current, int lastColumn) {
    GridKeyOutcome out{buffer, std::nullopt, current, std::nullopt};
    // Backspace on an empty buffer leaves it empty and does not move.
    if (key == kKeyBackspace) {
        if (!out.buffer.empty()) out.buffer.pop_back();
        return out;
    }
    if (key != kKeyEnter) {
        // Every other key code is appended as a character, unfiltered.
        out.buffer += static_cast<char>(key);
        return out;
    }
    // Enter with an empty buffer keeps the cell's text but still moves the current cell.
    if (!buffer.empty()) out.cellText = buffer;
    out.buffer.clear();
    // In the last cell of row 200 the buffer is cleared and the current cell stays put.
    if (current.col >= lastColumn && current.row >= kGridRows) {
        out.message = "Row " + std::to_string(kGridRows) + " is the last row of the grid.";
        return out;
    }
    // Wrapping sets column 0 so the increment below lands on column 1. For example, (3, 7) with
    // lastColumn 7 becomes (4, 1), while (3, 2) becomes (3, 3).
    if (current.col >= lastColumn) {
        out.current.row += 1;
        out.current.col = 0;
    }
    out.current.col += 1;
    return out;
}

int gridCount(const GridTexts& texts) {
    for (int r = 1; r <= kGridRows; ++r)
        if (texts[r][1].empty()) return r - 1;
    return kGridRows;
}

AtomSites atomSitesFromGrid(const GridTexts& texts, const std::string& shiftX, const std::string& shiftY,
                            const std::string& shiftZ) {
    const std::array<Real, 3> shift{leadingNumber(shiftX), leadingNumber(shiftY), leadingNumber(shiftZ)};
    const int n = gridCount(texts);
    AtomSites sites(n);
    for (int i = 1; i <= n; ++i) {
        const std::vector<std::string>& row = texts[i];
        AtomSite& s = sites[i - 1];
        s.name = row[1];
        s.elem = row[2];
        s.occ = leadingNumber(row[3]);
        // The shift is added after parsing, without wrapping: an X of 0.25 with a shift of 0.5
        // gives 0.75, and 0.75 with 0.5 gives 1.25.
        for (int c = 0; c < 3; ++c) s.xyz[c] = leadingNumber(row[4 + c]) + shift[c];
        s.b = leadingNumber(row[7]);
    }
    return sites;
}

JcpdsLines jcpdsLinesFromGrid(const GridTexts& texts) {
    const int n = gridCount(texts);
    JcpdsLines lines(n);
    for (int i = 1; i <= n; ++i) {
        const std::vector<std::string>& row = texts[i];
        JcpdsLine& l = lines[i - 1];
        l.i = leadingNumber(row[1]);
        l.h = leadingNumber(row[2]);
        l.k = leadingNumber(row[3]);
        l.l = leadingNumber(row[4]);
    }
    return lines;
}

GridCell deleteGridRow(GridTexts& texts, GridCell current, int lastColumn) {
    const int r0 = current.row;
    // Row 0 holds the headers, which stay; row 200 has nothing below it.
    if (r0 < 1 || r0 >= kGridRows) return current;
    for (int r = r0 + 1; r <= kGridRows; ++r)
        for (int c = 1; c <= lastColumn; ++c) texts[r - 1][c] = texts[r][c];
    // The new current cell is row 199 whatever row was deleted.
    return {kGridRows - 1, lastColumn};
}

}  // namespace qx
