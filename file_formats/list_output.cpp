/*
 * Turns the unit-cell atom list and the reflection table into record lines for a list file and
 * into per-column text items for printing. The reflection outputs take rows 1..nref, bounded by
 * checkedCount. The atom outputs take every atom given.
 */
#include "file_formats/list_output.h"

#include "crystal/number_text.h"
#include "crystal/record_file.h"

namespace qx {

namespace {

// Rows 1..nref of the table; row 0 is the list's scratch row.
int checkedCount(const ReflectionTable& table, Int32 nref) {
    // A count of 0 or less yields no rows. Because row 0 is skipped, the count must stay below the
    // table size: a table of 10 rows allows nref up to 9.
    const int n = static_cast<std::int32_t>(nref);
    if (n <= 0) return 0;
    if (n >= static_cast<int>(table.rows.size()))
        throw LimitError("The reflection count " + std::to_string(n) + " exceeds the reflection table.");
    return n;
}

}  // namespace

std::vector<std::string> cellAtomListRecords(const UnitCellAtoms& atoms) {
    std::vector<std::string> lines;
    // The count record comes first, so a reader learns how many atom records follow.
    lines.push_back(recordLine({Int16(static_cast<int>(atoms.size()))}));
    for (const CellAtom& a : atoms)
        lines.push_back(recordLine({a.name, a.elem, a.occ, a.xyz[0], a.xyz[1], a.xyz[2], a.b}));
    return lines;
}

std::vector<std::string> reflectionListRecords(const ReflectionTable& table, Int32 nref) {
    const int n = checkedCount(table, nref);
    std::vector<std::string> lines;
    for (int i = 1; i <= n; ++i) {
        const Reflection& r = table.rows[static_cast<std::size_t>(i)];
        lines.push_back(recordLine({r.h, r.k, r.l, r.s, r.a, r.b}));
    }
    return lines;
}

std::vector<PrintItems> cellAtomPrintItems(const UnitCellAtoms& atoms) {
    std::vector<PrintItems> lines;
    // Unlike the file records, the printed atom list carries no count line.
    for (const CellAtom& a : atoms)
        lines.push_back({a.name, a.elem, numericText(a.occ), numericText(a.xyz[0]), numericText(a.xyz[1]),
                         numericText(a.xyz[2]), numericText(a.b)});
    return lines;
}

std::vector<PrintItems> reflectionPrintItems(const ReflectionTable& table, Int32 nref) {
    const int n = checkedCount(table, nref);
    std::vector<PrintItems> lines;
    for (int i = 1; i <= n; ++i) {
        const Reflection& r = table.rows[static_cast<std::size_t>(i)];
        // The same six values as the file record, each turned into numeric text.
        lines.push_back({numericText(r.h), numericText(r.k), numericText(r.l), numericText(r.s), numericText(r.a),
                         numericText(r.b)});
    }
    return lines;
}

}  // namespace qx
