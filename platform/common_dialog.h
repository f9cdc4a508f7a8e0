#pragma once
// Common dialog of a window: open, save and print set-up.  FileName is
// both the proposal and the answer and is kept between uses; a cancelled
// dialog leaves it empty.  Filter is given as "bmp|*.bmp|".  Flags 64 asks
// for the print set-up form of the print dialog.

#include <QObject>
#include <functional>
#include <string>

class QWidget;

namespace qx::ui {

class Form;

class CommonDialog : public QObject {
public:
    CommonDialog(Form& form, QWidget* parent);

    std::string initDir;   // a folder on this machine
    std::string fileName;  // in and out
    std::string filter;
    std::string dialogTitle;
    int flags = 0;

    // The name part of the last chosen file ("" after a cancel).
    const std::string& fileTitle() const { return fileTitle_; }

    void showOpen();
    // `savedAs` gives the file the save writes for a chosen name when an
    // extension is added to it: the question before replacing names that file.
    void showSave(std::function<std::string(const std::string&)> savedAs = {});
    // The print dialog (print set-up with flags 64); true when confirmed.
    bool showPrinter();

private:
    void choose(bool save, std::function<std::string(const std::string&)> savedAs = {});
    Form& form_;
    std::string fileTitle_;
};

}  // namespace qx::ui
