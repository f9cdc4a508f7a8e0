#pragma once
// Every dialog of the program goes through this one interface: file
// dialogs, print set-up, message boxes, input boxes and printouts.  The
// program uses QtDialogs; tests use ScriptedDialogs, which answers from a
// script and records what was shown, so a window test never blocks.

#include <functional>
#include <string>
#include <vector>

class QImage;

namespace qx::ui {

enum class FileDialogKind { Open, Save };

// What a window's common dialog asks for.
struct FileRequest {
    FileDialogKind kind = FileDialogKind::Open;
    std::string initDir;   // a folder on this machine (already mapped)
    std::string fileName;  // proposed name or path
    std::string filter;    // "bmp|*.bmp|" form: description|pattern pairs
    std::string title;
    // The file a save writes for a chosen name, when it is not the name as
    // chosen (an extension added): the question before replacing names it.
    std::function<std::string(const std::string&)> savedAs;

    std::string savedFile(const std::string& chosen) const { return savedAs ? savedAs(chosen) : chosen; }
};

enum class MessageIcon { None, Exclamation, Critical, Information };

// The answer to a Yes / No / Cancel question; closing the box is Cancel.
enum class Answer { Yes, No, Cancel };

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The chosen path, or "" when the user cancels.  A save dialog asks
    // before it names a file that exists (the file the save writes,
    // request.savedFile(chosen)); a refusal never returns that file.
    virtual std::string chooseFile(const FileRequest& request) = 0;
    // The print set-up dialog; true when confirmed.
    virtual bool printSetup() = 0;
    virtual void message(const std::string& text, const std::string& title, MessageIcon icon) = 0;
    // A question with the buttons Yes, No and Cancel.
    virtual Answer ask(const std::string& text, const std::string& title) = 0;
    // The typed answer, "" on cancel.  There is never a default answer.
    virtual std::string input(const std::string& prompt, const std::string& title) = 0;
    // A finished text document (one string a line) and a window image.
    virtual void printDocument(const std::vector<std::string>& lines) = 0;
    virtual void printImage(const QImage& image) = 0;

    // Depth of event handlers now running; only the outermost one reports
    // an error (see runHandler).
    int handlerDepth = 0;

    // Title of the boxes that carry no title of their own (the guard's
    // reports): the name of the running program.
    std::string programName = "Quolix6";
};

}  // namespace qx::ui
