#include "app/workbench.h"

#include <QCoreApplication>
#include <cstdlib>

#include "app/CameraParameters.h"
#include "app/MAIN_MENU.h"
#include "app/PATTERN3.h"
#include "crystal/doc_paths.h"

namespace qx {

Workbench::Workbench(std::string root, ui::Dialogs& d)
    : dialogs(d), documentsRoot(std::move(root)), printer(d), endProgram([] { std::exit(0); }) {}

Workbench::~Workbench() = default;

std::string Workbench::path(std::string_view name) const { return mapPath(name, documentsRoot); }

#define QX_WINDOW_DEFINITION(Name)                                  \
    class Name& Workbench::Name() {                                 \
        if (!Name##_) Name##_ = std::make_unique<class Name>(*this); \
        return *Name##_;                                            \
    }
QX_WORKBENCH_WINDOWS(QX_WINDOW_DEFINITION)
#undef QX_WINDOW_DEFINITION

}  // namespace qx
