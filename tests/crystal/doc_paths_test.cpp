/*
 * Tests mapPath, which maps a path under "C:\My Documents" onto the documents root, giving each
 * component the letter case of an entry that exists on disk. Paths outside that prefix only have
 * their backslashes turned into slashes. The fixture writes files whose case differs from the
 * names in the requests, plus a lower-case twin of one folder, so exact matches can be told from
 * case-insensitive ones. A last test checks how defaultDocumentsRoot chooses between an
 * environment variable and the home folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "crystal/doc_paths.h"
#include "tests/support/temp_documents.h"

namespace qx {
namespace {

// A documents root holding files whose letter case differs from the names
// the program writes.
class DocPaths : public testing::Test {
protected:
    // "Quolix" and "quolix" both exist, so a request must use the exact name when one is present;
    // No001 and NO002 differ in case from each other too.
    void SetUp() override {
        docs.write("Quolix/Asf/asf-x.csv", "x");
        docs.write("Quolix/SpaceGr/No001.dat", "1");
        docs.write("Quolix/SpaceGr/NO002.dat", "2");
        docs.write("QuolixDATA/Silicon", "si");
        docs.write("quolix/other.txt", "lower-case twin folder");
    }
    // Binds the fixture's root so each test passes only the path.
    std::string map(const std::string& path) const { return mapPath(path, docs.root()); }
    std::string under(const std::string& relative) const { return docs.root() + "/" + relative; }

    test::TempDocuments docs;
};

// windowsPath is the path as the program writes it; relative is where it should land.
struct MapCase {
    const char* windowsPath;
    const char* relative;  // below the root
    friend std::ostream& operator<<(std::ostream& os, const MapCase& c) { return os << c.windowsPath; }
};

class DocPathsMapping : public DocPaths, public testing::WithParamInterface<MapCase> {};

// Each case maps the Windows path and compares it with the expected file below the root.
TEST_P(DocPathsMapping, FindsTheFileBelowTheRoot) {
    EXPECT_EQ(map(GetParam().windowsPath), under(GetParam().relative));
}

// Example: "QUOLIX\New\File.TXT" finds "Quolix" case-insensitively, but "New" does not exist, so
// it and "File.TXT" keep the written case.
INSTANTIATE_TEST_SUITE_P(
    Cases, DocPathsMapping,
    testing::Values(
        // Exact names win over case-insensitive twins.
        MapCase{"C:\\My Documents\\Quolix\\Asf\\asf-x.csv", "Quolix/Asf/asf-x.csv"},
        MapCase{"C:\\My Documents\\quolix\\other.txt", "quolix/other.txt"},
        // Any letter case in the prefix and the components.
        MapCase{"C:\\My Documents\\Quolix\\Asf\\ASF-X.csv", "Quolix/Asf/asf-x.csv"},
        MapCase{"c:\\my documents\\QUOLIX\\asf\\Asf-X.CSV", "Quolix/Asf/asf-x.csv"},
        MapCase{"C:\\MY DOCUMENTS\\Quolix\\SpaceGr\\NO001.dat", "Quolix/SpaceGr/No001.dat"},
        MapCase{"C:\\My Documents\\Quolix\\SpaceGr\\No002.dat", "Quolix/SpaceGr/NO002.dat"},
        MapCase{"c:\\My Documents\\QuolixDATA\\silicon", "QuolixDATA/Silicon"},
        // Forward slashes and doubled separators are accepted.
        MapCase{"C:/My Documents/Quolix/Asf/ASF-X.csv", "Quolix/Asf/asf-x.csv"},
        MapCase{"C:\\My Documents\\\\Quolix\\Asf\\\\asf-x.csv", "Quolix/Asf/asf-x.csv"},
        // A name that exists nowhere keeps the case the program wrote; a
        // missing folder stops the search below it.
        MapCase{"C:\\My Documents\\Quolix\\Camera_Parameters_New", "Quolix/Camera_Parameters_New"},
        MapCase{"C:\\My Documents\\QUOLIX\\New\\File.TXT", "Quolix/New/File.TXT"},
        MapCase{"C:\\My Documents\\Nowhere\\Asf\\asf-x.csv", "Nowhere/Asf/asf-x.csv"}));

// The prefix alone maps to the root, with or without a trailing separator and in any case.
TEST_F(DocPaths, TheDocumentsFolderItselfIsTheRoot) {
    EXPECT_EQ(map("C:\\My Documents"), docs.root());
    EXPECT_EQ(map("c:\\my documents\\"), docs.root());
}

// The prefix must match a whole component: "My Documents2" is left outside the mapping, and an
// empty path stays empty.
TEST_F(DocPaths, OtherPathsOnlyTurnTheirBackslashes) {
    EXPECT_EQ(map("D:\\Data\\x.bmp"), "D:/Data/x.bmp");
    EXPECT_EQ(map("C:\\My Documents2\\x"), "C:/My Documents2/x");
    EXPECT_EQ(map("/home/user/pattern.bmp"), "/home/user/pattern.bmp");
    EXPECT_EQ(map(""), "");
}

// A path to a file that does not exist yet still resolves the existing folder's case, so once that
// file is written, a lookup in other letter case returns the same path.
TEST_F(DocPaths, AFileCreatedThroughTheMappingIsFoundAgain) {
    const std::string created = map("C:\\My Documents\\QUOLIXdata\\NewCrystal");
    EXPECT_EQ(created, under("QuolixDATA/NewCrystal"));
    docs.write("QuolixDATA/NewCrystal", "c");
    EXPECT_EQ(map("c:\\my documents\\quolixdata\\newcrystal"), created);
}

TEST(DocumentsRoot, EnvironmentOverridesHome) {
    // The value is copied at once because setenv and unsetenv may invalidate the pointer getenv
    // returned; it is restored at the end only if it was set.
    const char* saved = std::getenv("QUOLIX_DOCUMENTS");
    const std::string keep = saved ? saved : "";
    setenv("QUOLIX_DOCUMENTS", "/data/docs", 1);
    EXPECT_EQ(defaultDocumentsRoot(), "/data/docs");
    unsetenv("QUOLIX_DOCUMENTS");
    const char* home = std::getenv("HOME");
    if (home && *home) {
        // Without the variable, the root is $HOME/Documents; this is checked only when HOME is set
        // and not empty.
        EXPECT_EQ(defaultDocumentsRoot(), std::string(home) + "/Documents");
    }
    if (saved) setenv("QUOLIX_DOCUMENTS", keep.c_str(), 1);
}

}  // namespace
}  // namespace qx
