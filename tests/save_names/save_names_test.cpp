// Saves that add an extension to the chosen name ask about the file they
// will write: a name typed without extension must not silently replace the
// file of that name with the extension.  And no save replaces a read-only
// file, whoever runs the program.

#include <QTest>

#include <filesystem>

#include "app/CameraParameters.h"
#include "app/Pattern.h"
#include "app/Xd.h"
#include "tests/support/crystal_window_fixture.h"

namespace qx::test {
namespace {

struct SaveNames : CrystalWindowTest {
    static void click(ui::Control& c) { QTest::mouseClick(c.widget(), Qt::LeftButton); }
};

// A save road of a window and the extension it adds to a name without one.
struct Road {
    const char* name;
    const char* extension;
    void (*prepare)(SaveNames&);  // brings the window to where it can save
    void (*save)(SaveNames&);
};

void PrintTo(const Road& road, std::ostream* os) { *os << road.name; }

const Road kRoads[] = {
    {"PowderPicture", ".BMP", [](SaveNames& t) { t.wb->Xd().show(); },
     [](SaveNames& t) { SaveNames::click(*t.wb->Xd().Command4); }},
    {"PowderProfile", ".XDP",
     [](SaveNames& t) {
         t.load(t.dataPath("Si"));
         SaveNames::click(*t.main1().Command7);
         ASSERT_FALSE(t.wb->Xd().profile().empty());
     },
     [](SaveNames& t) { SaveNames::click(*t.wb->Xd().Command3); }},
    {"SpotPicture", ".bmp", [](SaveNames& t) { t.wb->Pattern().show(); },
     [](SaveNames& t) { t.wb->Pattern().Isave->click(); }},
};

class SaveNameRoads : public SaveNames, public ::testing::WithParamInterface<Road> {};

TEST_P(SaveNameRoads, TheReplaceQuestionNamesTheFileWritten) {
    const Road& road = GetParam();
    road.prepare(*this);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
    const std::string typed = docs.path("result");
    const std::string written = typed + road.extension;
    docs.write(std::string("result") + road.extension, "kept");

    // "No" (the script's silence): nothing is written.
    dialogs.files.push_back(typed);
    road.save(*this);
    ASSERT_EQ(dialogs.replaceQuestions, std::vector<std::string>{written});
    EXPECT_EQ(docs.read(std::string("result") + road.extension), "kept");
    EXPECT_FALSE(std::filesystem::exists(typed));

    // "Yes": the file is replaced.
    dialogs.files.push_back(typed);
    dialogs.replaceAnswers.push_back(true);
    road.save(*this);
    EXPECT_EQ(dialogs.replaceQuestions.size(), 2u);
    EXPECT_NE(docs.read(std::string("result") + road.extension), "kept");
    EXPECT_FALSE(std::filesystem::exists(typed));
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;

    // A file of the name as typed, which the save never writes, is not asked about.
    docs.write("other", "untouched");
    dialogs.files.push_back(docs.path("other"));
    road.save(*this);
    EXPECT_EQ(dialogs.replaceQuestions.size(), 2u);
    EXPECT_EQ(docs.read("other"), "untouched");
    EXPECT_TRUE(std::filesystem::exists(docs.path("other") + road.extension));
}

INSTANTIATE_TEST_SUITE_P(Windows, SaveNameRoads, ::testing::ValuesIn(kRoads),
                         [](const auto& info) { return std::string(info.param.name); });

// A save of each kind aimed at a read-only file (the user agrees to replace
// it): refused with a message that names the file, which keeps every byte.
struct ReadOnlyTarget {
    const char* name;
    const char* file;  // below the documents root
    void (*save)(SaveNames&);
};

void PrintTo(const ReadOnlyTarget& road, std::ostream* os) { *os << road.name; }

const ReadOnlyTarget kReadOnlyTargets[] = {
    {"Crystal", "QuolixDATA/Si-mine", [](SaveNames& t) { t.main1().DATA_SAVE->click(); }},
    {"ReflectionList", "Si-list.txt", [](SaveNames& t) { SaveNames::click(*t.main1().Command4); }},
    {"Camera", "Quolix/Camera_Mine", [](SaveNames& t) {
         // "Load" the program's camera file first, so the boxes hold a camera.
         t.dialogs.files.push_front(t.docs.path("Quolix/Camera_Parameters_New"));
         t.wb->CameraParameters().show();
         SaveNames::click(*t.wb->CameraParameters().Command1);
         SaveNames::click(*t.wb->CameraParameters().Command2);
     }},
    {"PowderPicture", "powder.BMP", [](SaveNames& t) {
         t.wb->Xd().show();
         SaveNames::click(*t.wb->Xd().Command4);
     }},
};

class ReadOnlyTargets : public SaveNames, public ::testing::WithParamInterface<ReadOnlyTarget> {};

TEST_P(ReadOnlyTargets, AreRefusedNamingTheFile) {
    const ReadOnlyTarget& road = GetParam();
    load(dataPath("Si"));
    const std::string path = docs.write(road.file, "kept\r\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    dialogs.messages.clear();
    dialogs.files.push_back(path);
    dialogs.replaceAnswers.push_back(true);
    road.save(*this);
    ASSERT_EQ(dialogs.replaceQuestions, std::vector<std::string>{path});
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find(path + " (the file is read-only)"), std::string::npos)
        << dialogs.messages[0].text;
    EXPECT_EQ(docs.read(road.file), "kept\r\n");
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                  std::filesystem::perms::others_read);
}

INSTANTIATE_TEST_SUITE_P(Saves, ReadOnlyTargets, ::testing::ValuesIn(kReadOnlyTargets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qx::test
