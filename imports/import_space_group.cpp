#include "imports/import_space_group.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <sstream>

#include "crystal/number_text.h"

namespace qx {

const SpaceGroupFile& SpaceGroupLibrary::file(int group) {
    auto it = files_.find(group);
    if (it == files_.end())
        it = files_.emplace(group, readSpaceGroupFile(spaceGroupFilePath(kSpaceGroupBoxPrefix, group), root_)).first;
    return it->second;
}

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

int SpaceGroupLibrary::originChoice2(int group) {
    if (group < 1 || group > 230) return 0;
    const std::string wanted = compactSymbol(file(group).SgSymbol) + ":2";
    for (int g = 231; g <= kSpaceGroupCount; ++g)
        if (compactSymbol(file(g).SgSymbol) == wanted) return g;
    return 0;
}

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
    // The compact spellings of the symbol that name the same group ("p21/c"
    // for "P 1 21/c 1"), with ":2" when it names origin choice 2.
    std::vector<std::string> forms;
    SymbolSetting setting = SymbolSetting::Plain;
    bool names(const std::string& programSymbol) const {
        return std::find(forms.begin(), forms.end(), compactSymbol(programSymbol)) != forms.end();
    }
};

// The glide "e" of the newer symbols, as the program's files write it.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kEGlides{
    {{"aem2", "abm2"}, {"aea2", "aba2"}, {"cmce", "cmca"}, {"cmme", "cmma"}, {"ccce", "ccca"}}};

// One written form made compact as the program's files spell symbols: the
// monoclinic "P 1 21/c 1" and the older "P2(1)/c" as "p21/c", the cubic
// "F m 3 m" of older files as "fm-3m", the glide "e" as the older letter.
std::string programSpelling(std::string s) {
    // Screw axes written with their translation in parentheses: "P2(1)/c".
    std::erase(s, '(');
    std::erase(s, ')');
    if (s.size() >= 4 && s[1] == '1' && s.back() == '1') s = s.substr(0, 1) + s.substr(2, s.size() - 3);
    for (std::size_t i = 2; i < s.size(); ++i)
        if (s[i] == '3' && std::isalpha(static_cast<unsigned char>(s[i - 1]))) s.insert(i++, "-");
    for (const auto& [newer, older] : kEGlides)
        if (s == newer) s = older;
    return s;
}

// The setting suffixes files add to a symbol: ":1"/"S" origin choice 1,
// ":2"/"Z" origin choice 2, ":H"/"H" hexagonal and ":R"/"R" rhombohedral axes
// (the letters H, R, S and Z end no symbol themselves).  A full symbol
// ("P 21/n 21/m 21/a", "P 63/m 2/m 2/c") also names its group by its short
// one.
ParsedSymbol parseSymbol(std::string_view symbol) {
    std::string text;
    for (char ch : symbol)
        if (ch != '\'' && ch != '"') text += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    char suffix = 0;
    if (const auto colon = text.find(':'); colon != std::string::npos) {
        const std::string after = compactSymbol(text.substr(colon + 1));
        if (after.size() == 1) suffix = after[0];
        text.resize(colon);
    }
    std::vector<std::string> parts;
    {
        std::istringstream in(text);
        for (std::string part; in >> part;) parts.push_back(part);
    }
    if (!suffix) {
        const std::string all = compactSymbol(text);
        if (all.size() > 2 && std::string_view("hrsz").find(all.back()) != std::string_view::npos) {
            suffix = all.back();
            if (parts.back().size() == 1) parts.pop_back();
            else parts.back().pop_back();
        }
    }
    ParsedSymbol p;
    if (suffix == '2' || suffix == 'z') p.setting = SymbolSetting::Origin2;
    if (suffix == 'r') p.setting = SymbolSetting::Rhombohedral;
    // Which parts a full symbol shortens: all of them for orthorhombic and
    // cubic groups (the cubic "-3" has no "/"), those after the main axis
    // for tetragonal, trigonal and hexagonal ones, none for monoclinic ones
    // ("P 1 2/m 1" is "P2/m").
    std::size_t from = 1;
    const std::size_t axes = parts.empty() ? 0 : parts.size() - 1;
    if (axes == 3 && std::count(parts.begin() + 1, parts.end(), "1") == 2) from = parts.size();
    else if (axes >= 2 && (parts[2] == "3" || parts[2] == "-3")) from = 1;
    else if (axes >= 1 && parts[1].find_first_of("346") == (parts[1][0] == '-' ? 1u : 0u)) from = 2;
    std::string shortened;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto slash = parts[i].find('/');
        shortened += i >= from && slash != std::string::npos ? parts[i].substr(slash + 1) : parts[i];
    }
    for (const std::string& written : {compactSymbol(text), compactSymbol(shortened)}) {
        std::string form = programSpelling(written);
        if (p.setting == SymbolSetting::Origin2) form += ":2";
        if (std::find(p.forms.begin(), p.forms.end(), form) == p.forms.end()) p.forms.push_back(form);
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

std::string settingOf(const FileSymmetry& f) {
    if (!f.symbol.empty()) return "setting \"" + shownItem(f.symbol) + "\"";
    return std::to_string(f.operators.size()) + (f.operators.size() == 1 ? " operator" : " operators");
}

GroupChoice refuse(int line, std::string reason) { return GroupChoice{0, line, std::move(reason)}; }

}  // namespace

GroupChoice chooseImportGroup(const FileSymmetry& f, SpaceGroupLibrary& lib, int firstSiteLine) {
    // The file's own operators, and the group they generate.
    std::optional<OperatorSet> fileGroup;
    const int opsLine = f.operators.empty() ? 0 : f.operators.front().line;
    if (!f.operators.empty()) {
        std::vector<ExactOperator> ops;
        for (const FileSymmetry::Operator& op : f.operators) {
            const auto exact = parseOperatorText(op.text);
            if (!exact) return refuse(op.line, "the symmetry operator \"" + shownItem(op.text) + "\" cannot be read");
            ops.push_back(*exact);
        }
        fileGroup = generatedGroup(ops, kMaxOperators);
        if (!fileGroup) return refuse(opsLine, "the symmetry operators of the file do not form a space group");
    }
    const ParsedSymbol symbol = parseSymbol(f.symbol);
    const bool symbolGiven = !f.symbol.empty();

    if (f.number) {
        const int n = *f.number;
        const int o2 = lib.originChoice2(n);
        if (fileGroup) {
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
        if (symbolGiven && symbol.setting == SymbolSetting::Rhombohedral && isRGroup(lib.file(n).SgSymbol))
            return refuse(f.symbolLine, "the file gives " + groupName(lib, n) + " on rhombohedral axes (\"" +
                                            shownItem(f.symbol) + "\"); " + standardSettingNeeded(true));
        // A symbol of another setting under the number ("P 1 1 21/b" or
        // "P 21/n" under 14, "P b n m" under 62): the program's operators
        // would put the atoms elsewhere.
        if (symbolGiven && !symbol.names(lib.file(n).SgSymbol))
            return refuse(f.symbolLine, "the file gives space group " + std::to_string(n) + " as \"" + shownItem(f.symbol) +
                                            "\", which is not the setting of " + groupName(lib, n) +
                                            " in the program; " + standardSettingNeeded(isRGroup(lib.file(n).SgSymbol)));
        return GroupChoice{n, 0, ""};
    }

    if (fileGroup) {
        int found = 0;
        for (int g = 1; g <= kSpaceGroupCount; ++g) {
            if (lib.operators(g) != fileGroup) continue;
            if (!found || symbol.names(lib.file(g).SgSymbol)) found = g;
        }
        if (found) return GroupChoice{found, 0, ""};
        return refuse(opsLine, "the file gives no space-group number, and its symmetry operators (" + settingOf(f) +
                                   ") are those of no space group of the program; " +
                                   standardSettingNeeded(symbolGiven && symbol.forms.front().starts_with('r')));
    }
    if (symbolGiven) {
        if (symbol.setting == SymbolSetting::Rhombohedral)
            return refuse(f.symbolLine, "the file gives space group \"" + shownItem(f.symbol) + "\" on rhombohedral axes; " +
                                            standardSettingNeeded(true));
        for (int g = 1; g <= kSpaceGroupCount; ++g)
            if (symbol.names(lib.file(g).SgSymbol)) return GroupChoice{g, 0, ""};
        return refuse(f.symbolLine, "the file gives no space-group number, and its symbol \"" + shownItem(f.symbol) +
                                        "\" names no space group of the program");
    }
    return refuse(firstSiteLine,
                  "the file gives no space group (no number, Hermann-Mauguin symbol or symmetry operators)");
}

}  // namespace qx
