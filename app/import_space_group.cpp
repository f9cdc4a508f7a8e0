/*
 * Decides which of the program's space groups an imported crystal file means, using its number,
 * its Hermann-Mauguin symbol and its symmetry operators. SpaceGroupLibrary reads each group's file
 * and its exact operator set on first request and caches both by group number, so each repeated
 * scan over all groups reads a group only once. compactSymbol and parseSymbol reduce symbols to
 * one comparable key plus a setting tag. chooseImportGroup tries, in order, the number with
 * operators, the number alone, the operators alone and the symbol alone. It returns a GroupChoice
 * that either names a group or gives the line and reason for the refusal.
 */
#include "app/import_space_group.h"

#include <cctype>

namespace qx {

// Reads a group's file on first use and keeps it in files_, so later calls for the same group
// return the cached entry.
const SpaceGroupFile& SpaceGroupLibrary::file(int group) {
    auto it = files_.find(group);
    if (it == files_.end())
        it = files_.emplace(group, readSpaceGroupFile(spaceGroupFilePath(kSpaceGroupBoxPrefix, group), root_)).first;
    return it->second;
}

// One operator that exactOperator cannot convert makes the whole set nullopt rather than partial,
// and that result is cached too.
const std::optional<OperatorSet>& SpaceGroupLibrary::operators(int group) {
    auto it = sets_.find(group);
    if (it != sets_.end()) return it->second;
    std::optional<OperatorSet> set = OperatorSet{};
    for (const SymmetryOperator& op : file(group).operators) {
        const auto exact = exactOperator(op);
        if (!exact) {
            set.reset();
            break;
        }
        set->insert(*exact);
    }
    return sets_.emplace(group, std::move(set)).first->second;
}

// Searches the entries above 230 for one whose compact symbol is this group's symbol with ":2"
// appended; 0 means no partner, or a number outside 1 to 230.
int SpaceGroupLibrary::originChoice2(int group) {
    if (group < 1 || group > 230) return 0;
    const std::string wanted = compactSymbol(file(group).SgSymbol) + ":2";
    for (int g = 231; g <= kSpaceGroupCount; ++g)
        if (compactSymbol(file(g).SgSymbol) == wanted) return g;
    return 0;
}

// Drops blanks, tabs, underscores and both quote marks, and lowers the case, so "P 21/c" becomes
// "p21/c".
std::string compactSymbol(std::string_view symbol) {
    std::string s;
    for (char ch : symbol) {
        if (ch == ' ' || ch == '\t' || ch == '_' || ch == '\'' || ch == '"') continue;
        s += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return s;
}

namespace {

enum class SymbolSetting { Plain, Origin2, Rhombohedral };

struct ParsedSymbol {
    std::string key;  // compact symbol as the program's files spell it
    SymbolSetting setting = SymbolSetting::Plain;
};

// The setting suffixes files add to a symbol: ":1"/"S" origin choice 1,
// ":2"/"Z" origin choice 2, ":H"/"H" hexagonal and ":R"/"R" rhombohedral axes
// (the letters H, R, S and Z end no symbol themselves); and the full
// monoclinic symbol "P 1 21/c 1", which the program's files write "P21/c".
ParsedSymbol parseSymbol(std::string_view symbol) {
    std::string s = compactSymbol(symbol);
    char suffix = 0;
    if (const auto colon = s.find(':'); colon != std::string::npos) {
        // Only one character after the colon counts as a suffix; a longer tail is dropped and the
        // setting stays Plain.
        if (s.size() == colon + 2) suffix = s.back();
        s = s.substr(0, colon);
    } else if (s.size() > 2 && std::string_view("hrsz").find(s.back()) != std::string_view::npos) {
        suffix = s.back();
        s.pop_back();
    }
    // Example: "P 1 21/c 1" compacts to "p121/c1", and this keeps "p" plus substr(2, 4), which is
    // "21/c", giving "p21/c".
    if (s.size() >= 4 && s[1] == '1' && s.back() == '1') s = s.substr(0, 1) + s.substr(2, s.size() - 3);
    ParsedSymbol p{s, SymbolSetting::Plain};
    // Suffixes '1', 's' and 'h' set nothing; only origin choice 2 changes the key, so it can match
    // an entry whose symbol ends in ":2".
    if (suffix == '2' || suffix == 'z') {
        p.setting = SymbolSetting::Origin2;
        p.key += ":2";
    } else if (suffix == 'r') {
        p.setting = SymbolSetting::Rhombohedral;
    }
    return p;
}

bool isRGroup(const std::string& programSymbol) { return !programSymbol.empty() && programSymbol[0] == 'R'; }

std::string standardSettingNeeded(bool rGroup) {
    return rGroup ? "the program needs the standard setting (hexagonal axes for R groups)"
                  : "the program needs the standard setting";
}

std::string groupName(SpaceGroupLibrary& lib, int g) {
    return "space group " + std::to_string(g) + " (" + lib.file(g).SgSymbol + ")";
}

// Names the setting by the file's symbol when it has one, else by its operator count, for example
// "3 operators".
std::string settingOf(const FileSymmetry& f) {
    if (!f.symbol.empty()) return "setting \"" + f.symbol + "\"";
    return std::to_string(f.operators.size()) + (f.operators.size() == 1 ? " operator" : " operators");
}

// Group 0 marks a refusal, and the line points the message at the file.
GroupChoice refuse(int line, std::string reason) { return GroupChoice{0, line, std::move(reason)}; }

}  // namespace

GroupChoice chooseImportGroup(const FileSymmetry& f, SpaceGroupLibrary& lib, int firstSiteLine) {
    // The file's own operators, and the group they generate.
    std::optional<OperatorSet> fileGroup;
    // Every refusal about the operators points at the first operator's line.
    const int opsLine = f.operators.empty() ? 0 : f.operators.front().line;
    if (!f.operators.empty()) {
        std::vector<ExactOperator> ops;
        for (const FileSymmetry::Operator& op : f.operators) {
            const auto exact = parseOperatorText(op.text);
            // One unreadable operator refuses the whole file.
            if (!exact) return refuse(op.line, "the symmetry operator \"" + op.text + "\" cannot be read");
            ops.push_back(*exact);
        }
        // The listed operators are closed into a group, bounded by kMaxOperators; no result means
        // they do not form a space group.
        fileGroup = generatedGroup(ops, kMaxOperators);
        if (!fileGroup) return refuse(opsLine, "the symmetry operators of the file do not form a space group");
    }
    const ParsedSymbol symbol = parseSymbol(f.symbol);
    const bool symbolGiven = !f.symbol.empty();

    // A given number wins over the symbol; any operators must equal, as sets, those of that group
    // or its origin-choice-2 partner.
    if (f.number) {
        const int n = *f.number;
        const int o2 = lib.originChoice2(n);
        if (fileGroup) {
            // These are optional comparisons, so a group whose set is nullopt never equals the
            // file's engaged set.
            if (lib.operators(n) == fileGroup) return GroupChoice{n, 0, ""};
            if (o2 && lib.operators(o2) == fileGroup) return GroupChoice{o2, 0, ""};
            std::string reason = "the symmetry operators of the file (" + settingOf(f) + ") are not those of " +
                                 groupName(lib, n) + " in the program";
            if (o2) reason += ", nor of its origin choice 2 (" + groupName(lib, o2) + ")";
            return refuse(opsLine, reason + "; " + standardSettingNeeded(isRGroup(lib.file(n).SgSymbol)));
        }
        // Without operators the number stands, unless the symbol itself names
        // a setting the number alone does not tell.
        if (symbolGiven && symbol.setting == SymbolSetting::Origin2 && o2) return GroupChoice{o2, 0, ""};
        // A rhombohedral suffix on an R group is refused rather than read as the group's setting
        // in the program.
        if (symbolGiven && symbol.setting == SymbolSetting::Rhombohedral && isRGroup(lib.file(n).SgSymbol))
            return refuse(f.symbolLine, "the file gives " + groupName(lib, n) + " on rhombohedral axes (\"" +
                                            f.symbol + "\"); " + standardSettingNeeded(true));
        return GroupChoice{n, 0, ""};
    }

    if (fileGroup) {
        // Several entries can share one operator set. The first match is kept unless a later match
        // also equals the symbol key, and the last such match wins.
        int found = 0;
        for (int g = 1; g <= kSpaceGroupCount; ++g) {
            if (lib.operators(g) != fileGroup) continue;
            if (!found || compactSymbol(lib.file(g).SgSymbol) == symbol.key) found = g;
        }
        if (found) return GroupChoice{found, 0, ""};
        return refuse(opsLine, "the file gives no space-group number, and its symmetry operators (" + settingOf(f) +
                                   ") are those of no space group of the program; " +
                                   standardSettingNeeded(symbolGiven && !symbol.key.empty() && symbol.key.front() == 'r'));
    }
    if (symbolGiven) {
        // With neither number nor operators, a rhombohedral setting has no match in the program,
        // so it is refused before the search.
        if (symbol.setting == SymbolSetting::Rhombohedral)
            return refuse(f.symbolLine, "the file gives space group \"" + f.symbol + "\" on rhombohedral axes; " +
                                            standardSettingNeeded(true));
        // The first equal key wins; an Origin2 key carries ":2", so it matches only an entry
        // written that way.
        for (int g = 1; g <= kSpaceGroupCount; ++g)
            if (compactSymbol(lib.file(g).SgSymbol) == symbol.key) return GroupChoice{g, 0, ""};
        return refuse(f.symbolLine, "the file gives no space-group number, and its symbol \"" + f.symbol +
                                        "\" names no space group of the program");
    }
    // With nothing to go on, the refusal points at the first site line the caller passes.
    return refuse(firstSiteLine,
                  "the file gives no space group (no number, Hermann-Mauguin symbol or symmetry operators)");
}

}  // namespace qx
