#pragma once
// Commands several pattern windows share: the window on the printer, a
// picture saved as a bitmap and a profile saved as a record file, each
// under a name from the window's own save dialog.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

namespace ui {
class CommonDialog;
class Form;
class PictureBox;
}  // namespace ui

// "Copy": the print set-up dialog, then the window's client area on the printer.
void printWindow(ui::Form& form, ui::CommonDialog& dialog);

// The picture as a bitmap under the chosen name (".BMP" added to a name
// without a dot); nothing when the dialog is cancelled.
void savePictureBmp(ui::CommonDialog& dialog, const ui::PictureBox& picture);

// The profile's record lines under the chosen name (`extension` added to a
// name without a dot).  Before the first calculation there is no profile:
// a message says so and no dialog opens.
void saveProfileFile(const ui::Form& form, ui::CommonDialog& dialog, bool calculated, std::string_view extension,
                     const std::function<std::vector<std::string>()>& records);

}  // namespace qx
