#include "imports/grid_import.h"

#include <cctype>

#include "imports/line_split.h"
#include "crystal/number_text.h"

namespace qx {

namespace {

// The element of a plain atom table: the label, cut to two characters, and
// "O" for every label that begins with O, except osmium ("Os1"), which
// would otherwise become oxygen.
std::string tableElement(const std::string& label) {
    std::string e = label.size() > 2 ? label.substr(0, 2) : label;
    const bool osmium = label.rfind("Os", 0) == 0 && !(label.size() > 2 && std::islower(static_cast<unsigned char>(label[2])));
    if (!label.empty() && label[0] == 'O' && !osmium) e = "O";
    return e;
}

// What a row of each kind needs: at least `tokens` items, the listed ones
// numbers (before any uncertainty in parentheses).  "OK" would read a missing
// or non-numeric value as 0 and put the site somewhere without a word.
struct RowShape {
    int tokens;
    std::vector<std::pair<int, const char*>> numbers;
    const char* needs;
    bool tellCif = false;  // a CIF file chosen here is named as such
};

std::optional<std::string> rowFault(const TokenTable& t, const RowShape& shape) {
    const std::string& first = t[1];
    if (shape.tellCif && (first.rfind("data_", 0) == 0 || first.rfind("_", 0) == 0 || first == "loop_" ||
                          first.rfind("#\\#CIF", 0) == 0))
        return "this is a CIF file, not a table of label, x, y, z; the crystal data window's \"Import from CIF\" "
               "reads it";
    if (t.count < shape.tokens)
        return "the row has " + std::to_string(t.count) + (t.count == 1 ? " item" : " items") + ", but " +
               shape.needs + " are needed";
    for (const auto& [position, what] : shape.numbers)
        if (!importNumber(cutAtParenthesis(t[position])))
            return "the value \"" + shownItem(t[position]) + "\" of " + what + " is not a number";
    return std::nullopt;
}

template <typename MakeRow>
GridImport readRows(const std::vector<std::string>& lines, const std::string& name, const RowShape& shape,
                    MakeRow makeRow) {
    GridImport out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        TokenTable t;  // a fresh table per row: a missing token reads empty
        if (!LineSplit(lines[i], t)) {
            out.fault = ImportFault{name, static_cast<int>(i) + 1, "more than 100 items on one line"};
            break;
        }
        // An empty row would end the sites at "OK", dropping every row after it.
        if (t.count == 0) continue;
        if (auto f = rowFault(t, shape)) {
            out.fault = ImportFault{name, static_cast<int>(i) + 1, std::move(*f)};
            break;
        }
        if (static_cast<int>(out.rows.size()) >= kGridRows) {
            out.fault = ImportFault{name, static_cast<int>(i) + 1,
                                    "more than " + std::to_string(kGridRows) + " rows for the grid"};
            break;
        }
        out.rows.push_back(makeRow(t));
    }
    if (out.fault) out.rows.clear();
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
    static const RowShape shape{4, {{2, "x"}, {3, "y"}, {4, "z"}}, "a label and x, y, z", true};
    return readRows(lines, name, shape, [](const TokenTable& t) {
        return AtomGridRow{t[1], tableElement(t[1]), "1.0", t[2], t[3], t[4], "0.0"};
    });
}

GridImport importMincrystLines(const std::vector<std::string>& lines, const std::string& name) {
    static const RowShape shape{8, {{2, "x"}, {3, "y"}, {4, "z"}, {5, "B"}, {8, "the occupancy"}}, "eight items"};
    return readRows(lines, name, shape,
                    [](const TokenTable& t) { return AtomGridRow{t[6], t[6], t[8], t[2], t[3], t[4], t[5]}; });
}

GridImport importAtomTable(const std::string& path) { return fromFile(path, importAtomTableLines); }
GridImport importMincryst(const std::string& path) { return fromFile(path, importMincrystLines); }

}  // namespace qx
