#include "platform/common_dialog.h"

#include <QWidget>
#include <filesystem>

#include "platform/form.h"

namespace qx::ui {

CommonDialog::CommonDialog(Form& form, QWidget* parent) : QObject(parent), form_(form) {}

void CommonDialog::choose(bool save) {
    FileRequest r;
    r.kind = save ? FileDialogKind::Save : FileDialogKind::Open;
    r.initDir = initDir;
    r.fileName = fileName;
    r.filter = filter;
    r.title = dialogTitle;
    fileName = form_.dialogs().chooseFile(r);
    fileTitle_ = fileName.empty() ? std::string() : std::filesystem::path(fileName).filename().string();
}

void CommonDialog::showOpen() { choose(false); }
void CommonDialog::showSave() { choose(true); }
bool CommonDialog::showPrinter() { return form_.dialogs().printSetup(); }

}  // namespace qx::ui
