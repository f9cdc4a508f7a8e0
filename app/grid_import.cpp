/*
 * Turns the lines of an atom-table file or a Mincryst file into rows for the atom grid. Both line
 * readers share readRows, which splits each line into a fresh token table and maps it through a
 * format-specific lambda. It stops at the first line that overflows the splitter or the grid, and
 * a fault clears every row. fromFile reads the lines from a path and passes them to one of the two
 * line readers, so the two path-based entry points differ only in the reader they pass.
 */
#include "app/grid_import.h"

#include "app/line_split.h"

namespace qx {

namespace {

// The element of a plain atom table: the label, cut to two characters, and
// "O" for every label that begins with O.
std::string tableElement(const std::string& label) {
    // Example: "Ca1" gives "Ca", and "Os" first gives "Os" and then becomes "O" on the next line.
    std::string e = label.size() > 2 ? label.substr(0, 2) : label;
    if (!label.empty() && label[0] == 'O') e = "O";
    return e;
}

template <typename MakeRow>
GridImport readRows(const std::vector<std::string>& lines, const std::string& name, bool skipEmpty, MakeRow makeRow) {
    GridImport out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        TokenTable t;  // a fresh table per row: a missing token reads empty
        if (!LineSplit(lines[i], t)) {
            // Line numbers are 1-based, and i counts every line including skipped empty ones, so
            // the fault names the file's own line.
            out.fault = ImportFault{name, static_cast<int>(i) + 1, "more than 100 items on one line"};
            break;
        }
        if (skipEmpty && t.count == 0) continue;
        // The cap is checked before the push, so kGridRows rows are accepted and the next kept
        // line faults.
        if (static_cast<int>(out.rows.size()) >= kGridRows) {
            out.fault = ImportFault{name, static_cast<int>(i) + 1,
                                    "more than " + std::to_string(kGridRows) + " rows for the grid"};
            break;
        }
        out.rows.push_back(makeRow(t));
    }
    // The caller gets either every row or none, never a partial import.
    if (out.fault) out.rows.clear();
    // current points at the row just past the imported data, which is row 0 after a fault.
    out.current = {static_cast<int>(out.rows.size()), 7};
    return out;
}

GridImport fromFile(const std::string& path, GridImport (*reader)(const std::vector<std::string>&, const std::string&)) {
    const auto lines = readImportLines(path);
    if (!lines) {
        GridImport out;
        out.current = {0, 7};
        out.fault = ImportFault{path, 0, "the file cannot be opened"};
        return out;
    }
    return reader(*lines, path);
}

}  // namespace

GridImport importAtomTableLines(const std::vector<std::string>& lines, const std::string& name) {
    return readRows(lines, name, true, [](const TokenTable& t) {
        // Token 0 is not used, and tokens 1 to 4 fill the label and three further fields; "1.0"
        // and "0.0" are fixed.
        return AtomGridRow{t[1], tableElement(t[1]), "1.0", t[2], t[3], t[4], "0.0"};
    });
}

GridImport importMincrystLines(const std::vector<std::string>& lines, const std::string& name) {
    // Empty lines are not skipped here, so every line takes a grid row, and token 6 fills both of
    // the first two fields.
    return readRows(lines, name, false,
                    [](const TokenTable& t) { return AtomGridRow{t[6], t[6], t[8], t[2], t[3], t[4], t[5]}; });
}

GridImport importAtomTable(const std::string& path) { return fromFile(path, importAtomTableLines); }
GridImport importMincryst(const std::string& path) { return fromFile(path, importMincrystLines); }

}  // namespace qx
