#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "crystal/file_replace.h"
#include "crystal/numbers.h"
#include "crystal/record_file.h"
#include "tests/support/failing_disk.h"
#include "tests/support/temp_documents.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

const std::string kOld = "the old file, which a failed save must keep\r\n";

std::string bigText() { return std::string(200 * 1024, 'x'); }

std::string saveAndExpectRefusal(const std::string& path, const std::string& text) {
    try {
        replaceFile(path, text);
    } catch (const LimitError& e) {
        return e.what();
    }
    return "";
}

class FailedSave : public ::testing::TestWithParam<bool> {};

// A write that fails part way (the file size limit stops it after 4096
// bytes, as a full disk would): the old file keeps every byte, no temporary
// file stays, and the message says what happened.
TEST_P(FailedSave, WriteFailingAfterSomeBytesKeepsTheOldFile) {
    const bool oldFileFirst = GetParam();
    test::TempDocuments docs;
    fs::create_directories(docs.path("saves"));
    if (oldFileFirst) docs.write("saves/list.txt", kOld);
    std::string message;
    {
        const test::FileSizeLimit limit(4096);
        message = saveAndExpectRefusal(docs.path("saves/list.txt"), bigText());
    }
    ASSERT_FALSE(message.empty()) << "the save did not fail";
    EXPECT_NE(message.find(docs.path("saves/list.txt")), std::string::npos) << message;
    EXPECT_NE(message.find("File too large"), std::string::npos) << message;
    if (oldFileFirst) {
        EXPECT_EQ(docs.read("saves/list.txt"), kOld);
        EXPECT_EQ(test::filesIn(docs.path("saves")), std::vector<std::string>{"list.txt"});
        EXPECT_NE(message.find("The old file was left as it was."), std::string::npos) << message;
    } else {
        EXPECT_TRUE(test::filesIn(docs.path("saves")).empty());
        EXPECT_NE(message.find("Nothing was written."), std::string::npos) << message;
    }
}

TEST_P(FailedSave, FullDiskKeepsTheOldFile) {
    const bool oldFileFirst = GetParam();
    test::TempDocuments docs;
    test::SmallFileSystem disk(docs.root(), 64);
    if (!disk.available()) GTEST_SKIP() << "no right to mount a small file system here";
    if (oldFileFirst) docs.write("small_disk/list.txt", kOld);
    const std::string message = saveAndExpectRefusal(disk.path("list.txt"), bigText());
    ASSERT_FALSE(message.empty()) << "the save did not fail";
    EXPECT_NE(message.find("No space left on device"), std::string::npos) << message;
    if (oldFileFirst) {
        EXPECT_EQ(docs.read("small_disk/list.txt"), kOld);
        EXPECT_EQ(test::filesIn(disk.folder()), std::vector<std::string>{"list.txt"});
    } else {
        EXPECT_TRUE(test::filesIn(disk.folder()).empty());
    }
}

TEST_P(FailedSave, ReadOnlyFolderKeepsTheOldFile) {
    const bool oldFileFirst = GetParam();
    test::TempDocuments docs;
    test::SmallFileSystem disk(docs.root(), 256);
    if (!disk.available()) GTEST_SKIP() << "no right to mount a small file system here";
    if (oldFileFirst) docs.write("small_disk/list.txt", kOld);
    ASSERT_TRUE(disk.makeReadOnly());
    const std::string message = saveAndExpectRefusal(disk.path("list.txt"), "new text\r\n");
    ASSERT_FALSE(message.empty()) << "the save did not fail";
    EXPECT_NE(message.find("Read-only file system"), std::string::npos) << message;
    if (oldFileFirst)
        EXPECT_EQ(docs.read("small_disk/list.txt"), kOld);
    else
        EXPECT_FALSE(fs::exists(disk.path("list.txt")));
}

INSTANTIATE_TEST_SUITE_P(OldFile, FailedSave, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "replacing" : "new"; });

TEST(ReplaceFile, ReplacesTheWholeTextAndKeepsTheFilesPermissions) {
    test::TempDocuments docs;
    const std::string path = docs.write("cam", std::string(5000, 'o'));
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    replaceFile(path, "short\r\n");
    EXPECT_EQ(docs.read("cam"), "short\r\n");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(test::filesIn(docs.root()), std::vector<std::string>{"cam"});
}

TEST(ReplaceFile, ANewFileGetsTheUsualPermissions) {
    test::TempDocuments docs;
    const mode_t mask = ::umask(022);
    replaceFile(docs.path("new.txt"), "x");
    ::umask(mask);
    EXPECT_EQ(fs::status(docs.path("new.txt")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST(ReplaceFile, ALinkKeepsPointingAtTheSavedFile) {
    test::TempDocuments docs;
    const std::string real = docs.write("data/real.txt", "old");
    fs::create_symlink(real, docs.path("link.txt"));
    replaceFile(docs.path("link.txt"), "new");
    EXPECT_TRUE(fs::is_symlink(docs.path("link.txt")));
    EXPECT_EQ(docs.read("data/real.txt"), "new");
}

TEST(ReplaceFile, AFolderOrAMissingFolderIsRefused) {
    test::TempDocuments docs;
    fs::create_directories(docs.path("folder"));
    EXPECT_THROW(replaceFile(docs.path("folder"), "x"), LimitError);
    EXPECT_TRUE(fs::is_directory(docs.path("folder")));
    EXPECT_THROW(replaceFile(docs.path("no/such/folder/file.txt"), "x"), LimitError);
}

// The record files are saved the same way.
TEST(RecordWriter, AFailedCloseKeepsTheOldFile) {
    test::TempDocuments docs;
    const std::string path = docs.write("Si.dat", kOld);
    RecordWriter w(path);
    for (int i = 0; i < 2000; ++i) w.write({"line", i, Real(0.5)});
    const test::FileSizeLimit limit(1024);
    EXPECT_THROW(w.close(), LimitError);
    EXPECT_EQ(docs.read("Si.dat"), kOld);
    EXPECT_EQ(test::filesIn(docs.root()), std::vector<std::string>{"Si.dat"});
}

}  // namespace
}  // namespace qx
