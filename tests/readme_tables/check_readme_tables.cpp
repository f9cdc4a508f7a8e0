// Fails when a README table sends a reader to a function that the program
// never calls.  The tables that lead from a window's button to its engine
// (a column whose heading says "engine") name functions in backticks; each
// such function must be called in program source (outside tests/,
// benchmarks/ and tools/), by a call that is not its own declaration or
// definition, or be handed on to one as an argument.  A backticked name that
// is no function (a stored value, a constant) must at least exist there.
//   check_readme_tables <source tree>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct NamedFunction {
    std::string name;    // as the table writes it, maybe Class::name
    std::string callee;  // the last part, which a call spells
    std::string where;   // README path and line
};

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// The cells of a table row; "\|" is a bar inside a cell.
std::vector<std::string> cellsOf(const std::string& row) {
    std::vector<std::string> cells;
    std::string cell;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (row[i] == '\\' && i + 1 < row.size() && row[i + 1] == '|') {
            cell += '|';
            ++i;
        } else if (row[i] == '|') {
            cells.push_back(trim(cell));
            cell.clear();
        } else {
            cell += row[i];
        }
    }
    cells.push_back(trim(cell));
    // A row starts and usually ends with a bar: drop the empty outer cells.
    if (!cells.empty() && cells.front().empty()) cells.erase(cells.begin());
    if (!cells.empty() && cells.back().empty()) cells.pop_back();
    return cells;
}

bool isIdentifier(const std::string& s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// The backticked names of one cell that can be functions: identifiers,
// possibly qualified (`Workbench::path`); file names and folders are not.
std::vector<std::string> functionNames(const std::string& cell) {
    std::vector<std::string> names;
    std::size_t at = 0;
    while ((at = cell.find('`', at)) != std::string::npos) {
        const std::size_t end = cell.find('`', at + 1);
        if (end == std::string::npos) break;
        const std::string name = cell.substr(at + 1, end - at - 1);
        std::string last = name;
        if (const auto colons = name.rfind("::"); colons != std::string::npos) last = name.substr(colons + 2);
        if (isIdentifier(last)) names.push_back(name);
        at = end + 1;
    }
    return names;
}

std::vector<NamedFunction> namesInTables(const fs::path& readme, const std::string& shownPath) {
    std::vector<NamedFunction> out;
    std::istringstream in(readFile(readme));
    std::string line;
    int number = 0;
    bool inTable = false;
    std::vector<std::size_t> engineColumns;
    while (std::getline(in, line)) {
        ++number;
        const std::string row = trim(line);
        if (row.empty() || row[0] != '|') {
            inTable = false;
            continue;
        }
        const std::vector<std::string> cells = cellsOf(row);
        if (!inTable) {  // the heading
            inTable = true;
            engineColumns.clear();
            for (std::size_t c = 0; c < cells.size(); ++c) {
                std::string heading = cells[c];
                std::transform(heading.begin(), heading.end(), heading.begin(),
                               [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
                if (heading.find("engine") != std::string::npos) engineColumns.push_back(c);
            }
            continue;
        }
        if (row.find_first_not_of("|-: \t") == std::string::npos) continue;  // the rule under the heading
        for (std::size_t c : engineColumns) {
            if (c >= cells.size()) continue;
            for (const std::string& name : functionNames(cells[c])) {
                const auto colons = name.rfind("::");
                out.push_back({name, colons == std::string::npos ? name : name.substr(colons + 2),
                               shownPath + ":" + std::to_string(number)});
            }
        }
    }
    return out;
}

// ---------------------------------------------------------------- source

struct Token {
    std::string text;
    bool spaceBefore = false;
    bool identifier = false;
};

// The code of a source file as tokens, without comments, string and
// character literals and preprocessor lines.
std::vector<Token> tokensOf(const std::string& src) {
    std::vector<Token> tokens;
    bool space = true;
    bool lineStart = true;
    std::size_t i = 0;
    const std::size_t n = src.size();
    auto push = [&](std::string text, bool identifier) {
        tokens.push_back({std::move(text), space, identifier});
        space = false;
        lineStart = false;
    };
    while (i < n) {
        const char c = src[i];
        if (c == '\n') {
            space = true;
            lineStart = true;
            ++i;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            space = true;
            ++i;
        } else if (lineStart && c == '#') {  // a preprocessor line, with its continuations
            while (i < n && src[i] != '\n') i += (src[i] == '\\' && i + 1 < n) ? 2 : 1;
        } else if (src.compare(i, 2, "//") == 0) {
            while (i < n && src[i] != '\n') ++i;
        } else if (src.compare(i, 2, "/*") == 0) {
            const std::size_t end = src.find("*/", i + 2);
            i = end == std::string::npos ? n : end + 2;
            space = true;
        } else if (c == 'R' && i + 1 < n && src[i + 1] == '"') {  // raw string
            const std::size_t open = src.find('(', i + 2);
            const std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
            const std::size_t end = open == std::string::npos ? std::string::npos : src.find(close, open);
            i = end == std::string::npos ? n : end + close.size();
            push("\"\"", false);
        } else if (c == '"' || (c == '\'' && (i == 0 || !std::isalnum(static_cast<unsigned char>(src[i - 1]))))) {
            ++i;
            while (i < n && src[i] != c) i += (src[i] == '\\') ? 2 : 1;
            ++i;
            push(std::string(2, c), false);
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            std::size_t j = i;
            while (j < n && (std::isalnum(static_cast<unsigned char>(src[j])) || src[j] == '_')) ++j;
            push(src.substr(i, j - i), true);
            i = j;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            std::size_t j = i;
            while (j < n && (std::isalnum(static_cast<unsigned char>(src[j])) || src[j] == '.' || src[j] == '\'')) ++j;
            push(src.substr(i, j - i), false);
            i = j;
        } else {
            static const char* const kPairs[] = {"::", "->", "&&", "||", "==", "!=", "<=", ">=", "<<", ">>"};
            std::string op(1, c);
            for (const char* p : kPairs)
                if (src.compare(i, 2, p) == 0) op = p;
            push(op, false);
            i += op.size();
        }
    }
    return tokens;
}

// Whether the name at tokens[k], followed by "(", is called there rather
// than declared or defined: a declaration has a type before the (possibly
// qualified) name.
bool isCall(const std::vector<Token>& tokens, std::size_t k) {
    std::size_t j = k;
    while (j >= 2 && tokens[j - 1].text == "::" && tokens[j - 2].identifier) j -= 2;
    if (j >= 1 && tokens[j - 1].text == "::") --j;
    if (j == 0) return false;
    const Token& before = tokens[j - 1];
    static const std::set<std::string> kBeforeAnExpression = {
        "return", "co_return", "co_await", "co_yield", "throw", "else", "case", "do", "not", "and", "or", "sizeof"};
    if (before.identifier) return kBeforeAnExpression.count(before.text) > 0;
    if (before.text == ">" || before.text == ">>" || before.text == "~") return false;  // a template type, a destructor
    if (before.text == "*" || before.text == "&" || before.text == "&&")
        return before.spaceBefore || j < 2 || !(tokens[j - 2].identifier || tokens[j - 2].text == ">");
    return true;
}

bool isProgramFolder(const std::string& name) {
    static const std::set<std::string> kNotProgram = {"tests", "benchmarks", "tools", "data", "scripts", "cmake"};
    return !name.empty() && name[0] != '.' && name.rfind("build", 0) != 0 && !kNotProgram.count(name);
}

// What program source does with each name of `wanted`.
struct NameUses {
    std::set<std::string> called;    // called, or handed on to a caller: run(drawThing)
    std::set<std::string> declared;  // declared or defined as a function
    std::set<std::string> seen;      // anywhere in the code (a value's name)
};

// A function named without "(" as an argument or a value is handed on to
// the code that calls it.
bool isHandedOn(const std::vector<Token>& tokens, std::size_t k) {
    static const std::set<std::string> kBefore = {"(", ",", "=", "{", "&", "return"};
    static const std::set<std::string> kAfter = {",", ")", ";", "}"};
    return k >= 1 && k + 1 < tokens.size() && kBefore.count(tokens[k - 1].text) && kAfter.count(tokens[k + 1].text);
}

NameUses usesOf(const fs::path& root, const std::set<std::string>& wanted) {
    NameUses uses;
    for (const auto& top : fs::directory_iterator(root)) {
        if (!top.is_directory() || !isProgramFolder(top.path().filename().string())) continue;
        for (const auto& entry : fs::recursive_directory_iterator(top.path())) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".hpp" && ext != ".cpp")) continue;
            const std::vector<Token> tokens = tokensOf(readFile(entry.path()));
            for (std::size_t k = 0; k < tokens.size(); ++k) {
                const std::string& t = tokens[k].text;
                if (!tokens[k].identifier || !wanted.count(t)) continue;
                uses.seen.insert(t);
                if (k + 1 < tokens.size() && tokens[k + 1].text == "(")
                    (isCall(tokens, k) ? uses.called : uses.declared).insert(t);
                else if (isHandedOn(tokens, k))
                    uses.called.insert(t);
            }
        }
    }
    return uses;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: check_readme_tables <source tree>\n";
        return 2;
    }
    const fs::path root = argv[1];
    std::vector<fs::path> readmes;
    if (fs::exists(root / "README.md")) readmes.push_back(root / "README.md");
    for (const auto& top : fs::directory_iterator(root))
        if (top.is_directory() && isProgramFolder(top.path().filename().string()) &&
            fs::exists(top.path() / "README.md"))
            readmes.push_back(top.path() / "README.md");
    std::sort(readmes.begin(), readmes.end());

    std::vector<NamedFunction> named;
    for (const fs::path& readme : readmes) {
        const std::vector<NamedFunction> found = namesInTables(readme, fs::relative(readme, root).generic_string());
        named.insert(named.end(), found.begin(), found.end());
    }
    std::set<std::string> wanted;
    for (const NamedFunction& f : named) wanted.insert(f.callee);
    const NameUses uses = usesOf(root, wanted);

    // A name that is no function (a stored value, a constant) only has to
    // exist; a function must be called.
    std::vector<std::string> faults;
    for (const NamedFunction& f : named) {
        if (uses.called.count(f.callee)) continue;
        if (uses.declared.count(f.callee))
            faults.push_back(f.where + ": " + f.name + " (declared, never called)");
        else if (!uses.seen.count(f.callee))
            faults.push_back(f.where + ": " + f.name + " (found nowhere in program code)");
    }
    if (!faults.empty()) {
        std::cout << "README tables name functions that no program code calls:\n";
        for (const std::string& fault : faults) std::cout << "  " << fault << "\n";
        return 1;
    }
    std::cout << "README tables hold: every engine they name is called\n";
    return 0;
}
