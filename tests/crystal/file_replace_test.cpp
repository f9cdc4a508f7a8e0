#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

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

// A file without write permission is refused as a read-only folder is, also
// for root, who could otherwise replace it: the message names the file and
// the file keeps every byte and its permissions.
TEST(ReplaceFile, AReadOnlyFileIsRefused) {
    const struct {
        const char* name;
        fs::perms perms;
    } cases[] = {
        {"everyone may read", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read},
        {"owner may read", fs::perms::owner_read},
        {"no permission at all", fs::perms::none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDocuments docs;
        const std::string path = docs.write("saves/Si", kOld);
        fs::permissions(path, c.perms);
        const std::string message = saveAndExpectRefusal(path, "new text\r\n");
        EXPECT_EQ(message, "Cannot write the file " + path + " (the file is read-only). The old file was left as it was.");
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(docs.read("saves/Si"), kOld);
        EXPECT_EQ(test::filesIn(docs.path("saves")), std::vector<std::string>{"Si"});
    }
}

// A link to a read-only file is refused in the same words, and the file it
// points to stays.
TEST(ReplaceFile, ALinkToAReadOnlyFileIsRefused) {
    test::TempDocuments docs;
    const std::string real = docs.write("data/real.txt", kOld);
    fs::permissions(real, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::create_symlink(real, docs.path("link.txt"));
    EXPECT_NE(saveAndExpectRefusal(docs.path("link.txt"), "new").find("(the file is read-only)"), std::string::npos);
    EXPECT_TRUE(fs::is_symlink(docs.path("link.txt")));
    EXPECT_EQ(docs.read("data/real.txt"), kOld);
}

// A link that leads to no file is neither replaced by a file of its own nor
// followed into a new one: the save is refused and the link stays.
TEST(ReplaceFile, ALinkThatLeadsNowhereIsRefused) {
    test::TempDocuments docs;
    fs::create_directories(docs.path("saves"));
    fs::create_symlink(docs.path("saves/gone.txt"), docs.path("saves/dangling"));
    fs::create_symlink(docs.path("saves/loop-b"), docs.path("saves/loop-a"));
    fs::create_symlink(docs.path("saves/loop-a"), docs.path("saves/loop-b"));
    const struct {
        const char* name;
        std::string reason;
    } cases[] = {
        {"dangling", "(it is a link to " + docs.path("saves/gone.txt") + ", which does not exist)"},
        {"loop-a", "(it is a link that leads round in a loop)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = docs.path(std::string("saves/") + c.name);
        const std::string message = saveAndExpectRefusal(path, "new");
        EXPECT_NE(message.find("Cannot write the file " + path + " " + c.reason), std::string::npos) << message;
        EXPECT_TRUE(fs::is_symlink(path));
    }
    EXPECT_FALSE(fs::exists(docs.path("saves/gone.txt")));
    EXPECT_EQ(test::filesIn(docs.path("saves")), (std::vector<std::string>{"dangling", "loop-a", "loop-b"}));
}

// The longest names the folder takes can be saved and replaced: the
// temporary name beside them must stay within the same limit.  Names of
// several-byte characters too.
TEST(ReplaceFile, TheLongestFileNamesCanBeSaved) {
    const std::string umlaut = "\xC3\xBC";  // two bytes
    const std::string names[] = {
        std::string(250, 'a'),
        std::string(255, 'b'),
        std::string(1, 'c') + [&] {
            std::string s;
            for (int i = 0; i < 127; ++i) s += umlaut;
            return s;
        }(),
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name.size());
        test::TempDocuments docs;
        fs::create_directories(docs.path("saves"));
        const std::string path = docs.path("saves/" + name);
        replaceFile(path, "first");
        replaceFile(path, "second");
        EXPECT_EQ(docs.read("saves/" + name), "second");
        EXPECT_EQ(test::filesIn(docs.path("saves")), std::vector<std::string>{name});
    }
}

// A save that reaches the file size limit while the limit's signal has its
// usual action (ending the program part way, which left the temporary file
// behind): the program goes on, the save is refused as on a full disk, the
// old file keeps every byte and no temporary file stays beside it.
TEST(ReplaceFile, TheFileSizeLimitEndsTheSaveNotTheProgram) {
    test::TempDocuments docs;
    const std::string path = docs.write("saves/list.txt", kOld);
    const std::string report = docs.path("report.txt");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const std::string message = saveAndExpectRefusal(path, bigText());
        limit.rlim_cur = RLIM_INFINITY;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            replaceFile(report, message);
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "the save ended the program with signal " << WTERMSIG(status);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(docs.read("report.txt"),
              "Cannot write the file " + path + " (File too large). The old file was left as it was.");
    EXPECT_EQ(docs.read("saves/list.txt"), kOld);
    EXPECT_EQ(test::filesIn(docs.path("saves")), std::vector<std::string>{"list.txt"});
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
