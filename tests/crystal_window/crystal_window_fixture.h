#pragma once
// A fresh program for each window test: a temporary documents root with the
// bundled data files, scripted dialogs and a new Workbench.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Main1.h"
#include "app/PATTERN3.h"
#include "app/Pattern2.h"
#include "app/bundled_data.h"
#include "app/workbench.h"
#include "platform/scripted_dialogs.h"
#include "tests/support/temp_documents.h"

namespace qx::test {

struct CrystalWindowTest : ::testing::Test {
    TempDocuments docs;
    ui::ScriptedDialogs dialogs;
    std::unique_ptr<Workbench> wb;

    CrystalWindowTest() {
        installBundledData(docs.root());
        wb = std::make_unique<Workbench>(docs.root(), dialogs);
    }

    Main1& main1() { return wb->Main1(); }
    CrystalModel& model() { return wb->model; }

    // A path below the sample folder.
    std::string dataPath(const std::string& name) const { return docs.path("QuolixDATA/" + name); }

    // Runs a menu item as the user would choose it, answering the file dialog with `file`.
    void chooseFile(ui::Ctl<ui::Menu>& item, const std::string& file) {
        dialogs.files.push_back(file);
        item->click();
    }
    void load(const std::string& file) { chooseFile(main1().DATA_LOAD, file); }
    void save(const std::string& file) { chooseFile(main1().DATA_SAVE, file); }
    void select(const std::string& file) {
        dialogs.files.push_back(file);
        main1().guarded([&] { main1().CRYSTAL_SELECT(); });
    }
    // Runs a handler inside the guard, as an event would.
    void user(const std::function<void()>& handler) { main1().guarded(handler); }

    std::vector<std::string> listRows(ui::ListBox& list) {
        std::vector<std::string> rows;
        for (int i = 0; i < list.listCount(); ++i) rows.push_back(list.list(i));
        return rows;
    }
};

}  // namespace qx::test
