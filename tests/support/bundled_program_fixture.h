#pragma once
// A fresh program for each window test: a temporary documents root with the
// bundled data files, scripted dialogs and a new Workbench.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Main1.h"
#include "app/bundled_data.h"
#include "app/workbench.h"
#include "platform/scripted_dialogs.h"
#include "tests/support/temp_documents.h"

namespace qx::test {

struct BundledProgramTest : ::testing::Test {
    TempDocuments docs;
    ui::ScriptedDialogs dialogs;
    std::unique_ptr<Workbench> wb;

    BundledProgramTest() {
        installBundledData(docs.root());
        wb = std::make_unique<Workbench>(docs.root(), dialogs);
    }

    // A sample crystal loaded through the crystal data window's "Load".
    void loadCrystal(const std::string& name) {
        dialogs.files.push_back(docs.path("QuolixDATA/" + name));
        wb->Main1().DATA_LOAD->click();
        ASSERT_GT(int(wb->model.Nref), 0);
    }
};

}  // namespace qx::test
