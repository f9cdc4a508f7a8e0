#pragma once
// A fresh workbench on its own documents root, with scripted dialogs; ending
// the program is counted instead of carried out.

#include <gtest/gtest.h>

#include "app/workbench.h"
#include "platform/scripted_dialogs.h"
#include "tests/support/temp_documents.h"

namespace qx::test {

struct WorkbenchTest : ::testing::Test {
    TempDocuments docs;
    ui::ScriptedDialogs dialogs;
    Workbench wb{docs.root(), dialogs};
    int ended = 0;

    WorkbenchTest() { wb.endProgram = [this] { ++ended; }; }
};

}  // namespace qx::test
