#pragma once
// Dialogs for tests: answers come from queues filled by the test, and every
// request, message and printout is recorded.  An empty queue answers as a
// cancel would.

#include <QImage>
#include <deque>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace qx::ui {

struct ShownMessage {
    std::string text;
    std::string title;
    MessageIcon icon = MessageIcon::None;
};

class ScriptedDialogs : public Dialogs {
public:
    std::deque<std::string> files;       // answers of file dialogs ("" = cancel)
    std::deque<std::string> inputs;      // answers of input boxes ("" = cancel)
    std::deque<bool> printSetups;        // answers of print set-up (none = cancel)
    // Answers to "replace it?" when the file a save answer would write
    // exists (none = No, and the dialog answers as cancelled).
    std::deque<bool> replaceAnswers;
    std::deque<Answer> answers;          // answers of Yes / No / Cancel questions (none = Cancel)

    // A window that asks until it gets an answer (the Dmin box) would loop
    // for ever on an empty queue; after this many cancels in a row the script
    // fails instead, so a forgotten answer shows up as a failure, not a hang.
    int cancelledInputLimit = 100;

    std::vector<FileRequest> fileRequests;
    std::vector<std::string> replaceQuestions;  // the existing files a save dialog asked about
    std::vector<ShownMessage> messages;
    std::vector<ShownMessage> questions;  // the Yes / No / Cancel questions asked
    std::vector<std::string> inputPrompts;
    std::vector<std::string> inputTitles;
    int printSetupCount = 0;
    std::vector<std::vector<std::string>> documents;
    std::vector<QImage> images;

    std::string chooseFile(const FileRequest& request) override;
    bool printSetup() override;
    void message(const std::string& text, const std::string& title, MessageIcon icon) override;
    Answer ask(const std::string& text, const std::string& title) override;
    std::string input(const std::string& prompt, const std::string& title) override;
    void printDocument(const std::vector<std::string>& lines) override;
    void printImage(const QImage& image) override;

private:
    int cancelledInputs_ = 0;
};

}  // namespace qx::ui
