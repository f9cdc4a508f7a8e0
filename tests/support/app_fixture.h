#pragma once
// The workbench fixture for the tests of the start-up windows.

#include <string>

#include "tests/support/workbench_fixture.h"

namespace qx::test {

struct AppTest : WorkbenchTest {
    // Writes the default camera parameter file.
    void writeDefaultCameraFile(const std::string& record) { docs.write("Quolix/Camera_Parameters_New", record + "\r\n"); }
};

}  // namespace qx::test
