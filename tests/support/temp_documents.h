#pragma once
// A fresh documents root per test, removed afterwards.

#include <string>

namespace qx::test {

class TempDocuments {
public:
    TempDocuments();
    ~TempDocuments();
    TempDocuments(const TempDocuments&) = delete;
    TempDocuments& operator=(const TempDocuments&) = delete;

    const std::string& root() const { return root_; }
    // Absolute path of a file below the root ("Quolix/Asf/ASF-X.csv").
    std::string path(const std::string& relative) const;
    // Writes a file below the root, creating its folders.
    std::string write(const std::string& relative, const std::string& text) const;
    std::string read(const std::string& relative) const;

private:
    std::string root_;
};

// Folder of the checked-in test fixtures (tests/fixtures).
std::string fixturePath(const std::string& relative);

// Copies the data files that come with the program (data/Quolix and
// data/QuolixDATA: space-group files, scattering tables, samples) below a
// documents root, as the program's first start does, for engine tests that
// build without the program's built-in copies.  Throws when a copy fails.
void copyProgramData(const std::string& root);

}  // namespace qx::test
