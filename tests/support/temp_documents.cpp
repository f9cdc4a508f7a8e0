/*
 * Gives each test a private folder under the system temp directory, made by mkdtemp on
 * construction and removed with its contents on destruction; path, write and read resolve names
 * against that root. Fixture paths and the copy of the program's data folders come from build-time
 * directories.
 */
#include "tests/support/temp_documents.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace qx::test {

TempDocuments::TempDocuments() {
    std::string tmpl = (fs::temp_directory_path() / "quolix-test-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so the string's own buffer is passed; on failure no
    // object exists.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot create a temporary folder");
    root_ = tmpl;
}

TempDocuments::~TempDocuments() {
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::error_code ec;
    fs::remove_all(root_, ec);
}

std::string TempDocuments::path(const std::string& relative) const { return (fs::path(root_) / relative).string(); }

std::string TempDocuments::write(const std::string& relative, const std::string& text) const {
    const fs::path p = fs::path(root_) / relative;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << text;
    return p.string();
}

std::string TempDocuments::read(const std::string& relative) const {
    std::ifstream in(fs::path(root_) / relative, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string fixturePath(const std::string& relative) {
    return (fs::path(QUOLIX_FIXTURE_DIR) / relative).string();
}

void copyProgramData(const std::string& root) {
    for (const char* folder : {"Quolix", "QuolixDATA"}) {
        // skip_existing keeps files already below the root instead of overwriting them.
        fs::copy(fs::path(QUOLIX_PROGRAM_DATA_DIR) / folder, fs::path(root) / folder,
                 fs::copy_options::recursive | fs::copy_options::skip_existing);
    }
}

}  // namespace qx::test
