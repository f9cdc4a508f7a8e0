#include "crystal/doc_paths.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace qx {

namespace {

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// The rest of the path after "C:\My Documents" (any letter case, either
// slash); false when the path does not start there.
bool stripDocumentsPrefix(std::string_view path, std::string_view& rest) {
    constexpr std::string_view drive = "c:";
    constexpr std::string_view folder = "my documents";
    if (path.size() < drive.size() + 1 + folder.size()) return false;
    if (!sameIgnoringCase(path.substr(0, drive.size()), drive)) return false;
    if (!isSeparator(path[drive.size()])) return false;
    const std::string_view name = path.substr(drive.size() + 1, folder.size());
    if (!sameIgnoringCase(name, folder)) return false;
    rest = path.substr(drive.size() + 1 + folder.size());
    if (!rest.empty() && !isSeparator(rest.front())) return false;  // "C:\My Documents2"
    return true;
}

std::vector<std::string> components(std::string_view rest) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : rest) {
        if (isSeparator(c)) {
            if (!current.empty()) parts.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) parts.push_back(current);
    return parts;
}

// The entry of `folder` named `name`: the exact name when it exists, else the
// first (in sorted order) that matches ignoring case, else the name as given
// so that a file created there keeps the letter case the program wrote.
std::string resolveComponent(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    if (fs::exists(folder / name, ec)) return name;
    std::vector<std::string> matches;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (sameIgnoringCase(entry, name)) matches.push_back(entry);
    }
    if (matches.empty()) return name;
    return *std::min_element(matches.begin(), matches.end());
}

}  // namespace

std::string defaultDocumentsRoot() {
    if (const char* env = std::getenv("QUOLIX_DOCUMENTS"); env && *env) return env;
    std::string home;
    if (const char* env = std::getenv("HOME"); env && *env) {
        home = env;
    } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) {
        home = pw->pw_dir;
    }
    return (fs::path(home.empty() ? "." : home) / "Documents").string();
}

std::string mapPath(std::string_view windowsPath, const std::string& documentsRoot) {
    std::string_view rest;
    if (!stripDocumentsPrefix(windowsPath, rest)) {
        std::string out(windowsPath);
        std::replace(out.begin(), out.end(), '\\', '/');
        return out;
    }
    fs::path current(documentsRoot);
    bool folderExists = true;  // once a folder is missing, nothing below it can match
    for (const std::string& part : components(rest)) {
        const std::string name = folderExists ? resolveComponent(current, part) : part;
        current /= name;
        std::error_code ec;
        folderExists = folderExists && fs::is_directory(current, ec);
    }
    return current.string();
}

bool sameFile(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    std::error_code ea, eb;
    if (std::filesystem::equivalent(a, b, ea)) return true;
    const auto ca = std::filesystem::weakly_canonical(a, ea);
    const auto cb = std::filesystem::weakly_canonical(b, eb);
    return !ea && !eb && ca == cb;
}

}  // namespace qx
