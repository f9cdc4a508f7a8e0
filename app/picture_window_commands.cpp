/*
 * Runs the print, bitmap-save and profile-save commands that the pattern windows share through a
 * CommonDialog. Each save shows the dialog, then reads its fileName and treats an empty name as a
 * cancel. The same default-extension rule is used for the dialog's replace check and for the file
 * written.
 */
#include "app/picture_window_commands.h"

#include "crystal/record_file.h"
#include "patterns/file_name_rule.h"
#include "platform/common_dialog.h"
#include "platform/form.h"
#include "platform/picture_box.h"

namespace qx {

void printWindow(ui::Form& form, ui::CommonDialog& dialog) {
    dialog.flags = 64;
    dialog.showPrinter();
    form.printForm();
}

void savePictureBmp(ui::CommonDialog& dialog, const ui::PictureBox& picture) {
    const auto savedAs = [](const std::string& chosen) { return withDefaultExtension(chosen, ".BMP"); };
    dialog.showSave(savedAs);
    const std::string name = dialog.fileName;
    if (name.empty()) return;
    // savedAs is applied again here because fileName holds the name as chosen, without the
    // extension added.
    picture.savePicture(savedAs(name));
}

void saveProfileFile(const ui::Form& form, ui::CommonDialog& dialog, bool calculated, std::string_view extension,
                     const std::function<std::vector<std::string>()>& records) {
    // This check comes before the dialog, so no name is asked for a profile that does not exist.
    if (!calculated) {
        form.msgBox("There is no profile to save yet: press CALC first.");
        return;
    }
    const auto savedAs = [extension](const std::string& chosen) { return withDefaultExtension(chosen, extension); };
    dialog.showSave(savedAs);
    const std::string name = dialog.fileName;
    if (name.empty()) return;
    RecordWriter out(savedAs(name));
    // records is called only after a name is chosen, so a cancelled dialog builds no lines.
    for (const std::string& line : records()) out.writeLine(line);
    out.close();
}

}  // namespace qx
