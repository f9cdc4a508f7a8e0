/*
 * Copies the dialog's public fields into a FileRequest and hands it to the form's Dialogs. The
 * answer is written back into fileName, and fileTitle_ is derived from it.
 */
#include "platform/common_dialog.h"

#include <QWidget>
#include <filesystem>

#include "platform/form.h"

namespace qx::ui {

CommonDialog::CommonDialog(Form& form, QWidget* parent) : QObject(parent), form_(form) {}

void CommonDialog::choose(bool save, std::function<std::string(const std::string&)> savedAs) {
    FileRequest r;
    r.kind = save ? FileDialogKind::Save : FileDialogKind::Open;
    r.initDir = initDir;
    r.fileName = fileName;
    r.filter = filter;
    r.title = dialogTitle;
    r.savedAs = std::move(savedAs);
    // fileName is overwritten even on a cancel, so the next use proposes nothing.
    fileName = form_.dialogs().chooseFile(r);
    // Only the last path component is kept: "/home/u/a.bmp" gives "a.bmp".
    fileTitle_ = fileName.empty() ? std::string() : std::filesystem::path(fileName).filename().string();
}

void CommonDialog::showOpen() { choose(false); }
void CommonDialog::showSave(std::function<std::string(const std::string&)> savedAs) { choose(true, std::move(savedAs)); }
bool CommonDialog::showPrinter() { return form_.dialogs().printSetup(); }

}  // namespace qx::ui
