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

}  // namespace qx::test
