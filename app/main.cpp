// Quolix6: builds the workbench on the user's documents folder and opens
// the start menu.
#include <QApplication>

#include "app/MAIN_MENU.h"
#include "app/bundled_data.h"
#include "app/workbench.h"
#include "crystal/doc_paths.h"
#include "platform/desktop_style.h"
#include "platform/qt_dialogs.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The workbench ends the program, after its question about the crystal.
    QApplication::setQuitOnLastWindowClosed(false);
    qx::ui::applyDesktopStyle(app);
    const std::string root = qx::defaultDocumentsRoot();
    qx::ui::QtDialogs dialogs(root);
    const qx::BundledDataReport data = qx::installBundledData(root);
    if (!data.failed.empty())
        dialogs.message("Some data files could not be installed below " + root + ", for example\n" + data.failed.front(),
                        dialogs.programName, qx::ui::MessageIcon::Exclamation);
    qx::Workbench wb(root, dialogs);
    wb.endProgram = [] { QApplication::exit(0); };
    qx::MAIN_MENU& menu = wb.MAIN_MENU();
    menu.guarded([&] { menu.show(); });
    return app.exec();
}
