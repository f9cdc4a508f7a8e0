#pragma once
// A fresh workbench on its own documents root, with scripted dialogs.

#include <gtest/gtest.h>

#include "app/workbench.h"
#include "platform/scripted_dialogs.h"
#include "tests/support/temp_documents.h"

namespace qx::test {

struct AppTest : ::testing::Test {
    TempDocuments docs;
    ui::ScriptedDialogs dialogs;
    Workbench wb{docs.root(), dialogs};
    int ended = 0;

    AppTest() { wb.endProgram = [this] { ++ended; }; }

    // Writes the default camera parameter file.
    void writeDefaultCameraFile(const std::string& record) { docs.write("Quolix/Camera_Parameters_New", record + "\r\n"); }
};

}  // namespace qx::test
