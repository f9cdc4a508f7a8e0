// The corrector: straightens distorted pattern images and stores the row
// shifts that the analysis window of Quolix6 applies.
#include <QApplication>

#include "corrector/Mian1.h"
#include "crystal/doc_paths.h"
#include "platform/desktop_style.h"
#include "platform/qt_dialogs.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qx::ui::applyDesktopStyle(app);
    qx::ui::QtDialogs dialogs(qx::defaultDocumentsRoot());
    dialogs.programName = "corrector";
    qx::corrector::Mian1 window(dialogs, [] { QApplication::quit(); });
    window.show();
    return app.exec();
}
