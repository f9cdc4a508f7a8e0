// Every save of the crystal window and the powder window, on a disk that
// fails part way: the file it would replace stays whole, no temporary file
// is left beside it, and the message says so.

#include <QTest>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/Main1.h"
#include "app/Xd.h"
#include "tests/support/crystal_window_fixture.h"
#include "tests/support/failing_disk.h"

namespace qx::test {
namespace {

struct SaveRoad {
    const char* name;
    std::function<void(CrystalWindowTest&)> run;  // clicks the save; the dialog answers with the old file
    const char* file;                             // the name the save writes, below the documents root
};
std::ostream& operator<<(std::ostream& os, const SaveRoad& r) { return os << r.name; }

void click(ui::CommandButton& b) { QTest::mouseClick(b.widget(), Qt::LeftButton); }

struct FailedSave : CrystalWindowTest, ::testing::WithParamInterface<SaveRoad> {
    FailedSave() { load(dataPath("Si")); }
};

TEST_P(FailedSave, KeepsTheOldFileAndSaysSo) {
    const SaveRoad& road = GetParam();
    const std::string old = "an older file that the save must not destroy\r\n";
    docs.write("saves/keep", "");
    const std::string target = docs.write(road.file, old);
    dialogs.files.push_back(target);
    dialogs.replaceAnswers.push_back(true);
    {
        const FileSizeLimit limit(64);
        road.run(*this);
    }
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("File too large"), std::string::npos) << dialogs.messages[0].text;
    EXPECT_NE(dialogs.messages[0].text.find("The old file was left as it was."), std::string::npos)
        << dialogs.messages[0].text;
    EXPECT_EQ(docs.read(road.file), old);
    std::vector<std::string> expected{"keep", std::filesystem::path(target).filename().string()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(filesIn(std::filesystem::path(target).parent_path().string()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, FailedSave,
    ::testing::Values(
        SaveRoad{"CrystalSave", [](CrystalWindowTest& t) { t.main1().DATA_SAVE->click(); }, "saves/Si"},
        SaveRoad{"AtomListToFile", [](CrystalWindowTest& t) { click(*t.main1().Command2); }, "saves/atoms.txt"},
        SaveRoad{"ReflectionListToFile", [](CrystalWindowTest& t) { click(*t.main1().Command4); }, "saves/list.txt"},
        SaveRoad{"PowderProfile",
                 [](CrystalWindowTest& t) {
                     click(*t.main1().Command7);  // the powder window with its profile
                     click(*t.wb->Xd().Command3);
                 },
                 "saves/profile.XDP"},
        SaveRoad{"PowderImage",
                 [](CrystalWindowTest& t) {
                     click(*t.main1().Command7);
                     click(*t.wb->Xd().Command4);
                 },
                 "saves/picture.BMP"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qx::test
