#pragma once
// The program's dialogs on Qt.  Printouts go to the default printer; on a
// machine without a printer they are written as a PDF file below the
// documents root and a message tells its path.

#include <string>

#include "platform/dialogs.h"

class QFont;
class QMessageBox;
class QString;

namespace qx::ui {

class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(std::string documentsRoot);

    std::string chooseFile(const FileRequest& request) override;
    bool printSetup() override;
    void message(const std::string& text, const std::string& title, MessageIcon icon) override;
    Answer ask(const std::string& text, const std::string& title) override;
    std::string input(const std::string& prompt, const std::string& title) override;
    void printDocument(const std::vector<std::string>& lines) override;
    void printImage(const QImage& image) override;

    // A message box as message() shows it: at least as wide as its title bar
    // needs for the whole title.
    static void composeMessage(QMessageBox& box, const std::string& text, const std::string& title, MessageIcon icon);
    // The width (pixels) a title bar needs for the title beside its buttons.
    static int titleBarWidth(const QString& title, const QFont& font);

    // "bmp|*.bmp|" -> "bmp (*.bmp)"; pairs joined by ";;".
    static QString qtFilter(const std::string& filter);
    // Where a printout goes when no printer is installed.
    std::string pdfFallbackPath() const;

private:
    std::string documentsRoot_;
};

}  // namespace qx::ui
