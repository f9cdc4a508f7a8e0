#pragma once
// The crystal data window and its neighbours on a fresh program with the
// bundled data: files chosen through its menus, handlers run as events.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/PATTERN3.h"
#include "app/Pattern2.h"
#include "tests/support/bundled_program_fixture.h"
#include "tests/support/window_hands.h"

namespace qx::test {

struct CrystalWindowTest : BundledProgramTest, WindowHands {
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
};

}  // namespace qx::test
