// First start into an empty documents root installs the built-in data files;
// later starts change nothing and never overwrite what the user has.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/bundled_data.h"
#include "tests/support/temp_documents.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& path) {
    // The file is read in binary mode, so the "\r\n" line ends are compared byte for byte with the
    // installed copies.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every file of data/Quolix and data/QuolixDATA, by path below data/.
std::vector<std::string> committedFiles() {
    std::vector<std::string> files;
    // The paths are made relative to the data folder and use forward slashes. They are sorted so
    // the result does not depend on the order the directory walk returns.
    const fs::path data = QUOLIX_SOURCE_DATA;
    for (const char* folder : {"Quolix", "QuolixDATA"})
        for (const auto& e : fs::recursive_directory_iterator(data / folder))
            if (e.is_regular_file()) files.push_back(e.path().lexically_relative(data).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

class BundledData : public ::testing::Test {
protected:
    qx::test::TempDocuments docs;
};

TEST_F(BundledData, BuiltInFilesAreExactlyTheCommittedData) {
    // The list must be equal to the sorted list of data files. So bundledDataFiles has to give the
    // same paths in the same sorted order, with none missing or added.
    const std::vector<std::string> files = qx::bundledDataFiles();
    EXPECT_EQ(files, committedFiles());
    // The paths the program reads at fixed places are among them.
    for (const char* needed : {"Quolix/SpaceGr/No001.dat", "Quolix/SpaceGr/No250.dat", "Quolix/Asf/ASF-X.csv",
                               "Quolix/Asf/ASF-E.csv", "Quolix/Camera_Parameters_New", "QuolixDATA/Si"})
        EXPECT_NE(std::find(files.begin(), files.end(), needed), files.end()) << needed;
}

TEST_F(BundledData, FirstStartCreatesEveryFileWithItsContent) {
    const qx::BundledDataReport report = qx::installBundledData(docs.root());
    EXPECT_TRUE(report.failed.empty());
    const std::vector<std::string> files = committedFiles();
    ASSERT_EQ(report.installed.size(), files.size());
    for (const std::string& relative : files) {
        ASSERT_TRUE(fs::is_regular_file(docs.path(relative))) << relative;
        EXPECT_EQ(docs.read(relative), readAll(fs::path(QUOLIX_SOURCE_DATA) / relative)) << relative;
    }
}

TEST_F(BundledData, InstalledFilesCanBeSavedOverByTheUser) {
    qx::installBundledData(docs.root());
    // The owner-write bit is checked first. Then an actual write proves the user can save over the
    // installed camera file.
    const fs::perms p = fs::status(docs.path("Quolix/Camera_Parameters_New")).permissions();
    EXPECT_NE(p & fs::perms::owner_write, fs::perms::none);
    std::ofstream out(docs.path("Quolix/Camera_Parameters_New"), std::ios::binary | std::ios::trunc);
    EXPECT_TRUE(out << "30,0,0,36,1,20\r\n");
}

TEST_F(BundledData, SecondStartChangesNothing) {
    qx::installBundledData(docs.root());
    // The write times are taken after the first install. Even rewriting a file with the same bytes
    // would change its time, so equal times show that nothing was touched.
    std::vector<std::pair<std::string, fs::file_time_type>> before;
    for (const std::string& relative : committedFiles())
        before.emplace_back(relative, fs::last_write_time(docs.path(relative)));

    const qx::BundledDataReport again = qx::installBundledData(docs.root());
    EXPECT_TRUE(again.installed.empty());
    EXPECT_TRUE(again.failed.empty());
    for (const auto& [relative, time] : before) EXPECT_EQ(fs::last_write_time(docs.path(relative)), time) << relative;
}

TEST_F(BundledData, UserEditedFilesAreKept) {
    qx::installBundledData(docs.root());
    const std::string camera = "30,1,-2,36,1,25\r\n";
    const std::string group = "\"CUBIC\"\r\n\"Mine\"\r\n0\r\n";
    docs.write("Quolix/Camera_Parameters_New", camera);
    docs.write("Quolix/SpaceGr/No225.dat", group);
    fs::remove(docs.path("QuolixDATA/Cu"));

    const qx::BundledDataReport report = qx::installBundledData(docs.root());
    // Only the deleted file comes back. The report holds its full path under the root, not the
    // path relative to data/.
    EXPECT_EQ(report.installed, std::vector<std::string>{docs.path("QuolixDATA/Cu")});
    EXPECT_EQ(docs.read("Quolix/Camera_Parameters_New"), camera);
    EXPECT_EQ(docs.read("Quolix/SpaceGr/No225.dat"), group);
    EXPECT_EQ(docs.read("QuolixDATA/Cu"), readAll(fs::path(QUOLIX_SOURCE_DATA) / "QuolixDATA/Cu"));
}

TEST_F(BundledData, FilesOfAnEarlierStartAreKeptBeforeTheFirstInstallToo) {
    // A user who already has a camera file of his own gets all the rest.
    const std::string camera = "40,0,0,30,1,20\r\n";
    docs.write("Quolix/Camera_Parameters_New", camera);
    const qx::BundledDataReport report = qx::installBundledData(docs.root());
    EXPECT_TRUE(report.failed.empty());
    // The one file already present is left out, so all the other files are installed and the count
    // is one less than the total.
    EXPECT_EQ(report.installed.size(), committedFiles().size() - 1);
    EXPECT_EQ(docs.read("Quolix/Camera_Parameters_New"), camera);
}

TEST_F(BundledData, FilesAndFoldersOfOtherLetterCaseAreTheSameFiles) {
    const std::string own = "\"CUBIC\"\r\n\"Own\"\r\n0\r\n";
    // The folders already present in lower case are used as they stand. No second "Quolix" folder
    // is made, and new folders such as Asf keep the case of the built-in data.
    docs.write("quolix/spacegr/NO001.DAT", own);
    const qx::BundledDataReport report = qx::installBundledData(docs.root());
    EXPECT_TRUE(report.failed.empty());
    EXPECT_EQ(report.installed.size(), committedFiles().size() - 1);
    EXPECT_EQ(docs.read("quolix/spacegr/NO001.DAT"), own);
    EXPECT_FALSE(fs::exists(docs.path("Quolix")));
    EXPECT_TRUE(fs::is_regular_file(docs.path("quolix/spacegr/No002.dat")));
    EXPECT_TRUE(fs::is_regular_file(docs.path("quolix/Asf/ASF-X.csv")));
}

TEST_F(BundledData, AnUnwritableRootIsReportedNotThrown) {
    // The root is a plain file: no folder can be made below it.
    const std::string blocker = docs.write("not-a-folder", "x");
    qx::BundledDataReport report;
    EXPECT_NO_THROW(report = qx::installBundledData(blocker));
    EXPECT_TRUE(report.installed.empty());
    EXPECT_EQ(report.failed.size(), committedFiles().size());
}

}  // namespace
