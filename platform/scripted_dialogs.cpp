/*
 * Implements the test dialogs: each call records its request in the public vectors, then takes the
 * next scripted answer from its queue, or the cancel answer when that queue is empty.
 */
#include "platform/scripted_dialogs.h"

#include <filesystem>
#include <stdexcept>

namespace qx::ui {

namespace {
// An empty queue is left untouched and yields whenEmpty.
template <typename T>
T takeFront(std::deque<T>& queue, T whenEmpty) {
    if (queue.empty()) return whenEmpty;
    T v = queue.front();
    queue.pop_front();
    return v;
}
}  // namespace

std::string ScriptedDialogs::chooseFile(const FileRequest& request) {
    fileRequests.push_back(request);
    std::string chosen = takeFront<std::string>(files, "");
    std::error_code ec;
    // The error_code overload makes a filesystem error count as "does not exist" instead of
    // throwing.
    if (request.kind == FileDialogKind::Save && !chosen.empty() &&
        std::filesystem::exists(request.savedFile(chosen), ec)) {
        replaceQuestions.push_back(request.savedFile(chosen));
        // A missing or false replace answer turns the save into a cancel (empty result).
        if (!takeFront(replaceAnswers, false)) chosen.clear();
    }
    return chosen;
}

bool ScriptedDialogs::printSetup() {
    ++printSetupCount;
    return takeFront(printSetups, false);
}

void ScriptedDialogs::message(const std::string& text, const std::string& title, MessageIcon icon) {
    messages.push_back({text, title, icon});
}

Answer ScriptedDialogs::ask(const std::string& text, const std::string& title) {
    questions.push_back({text, title, MessageIcon::None});
    return takeFront(answers, Answer::Cancel);
}

std::string ScriptedDialogs::input(const std::string& prompt, const std::string& title) {
    inputPrompts.push_back(prompt);
    inputTitles.push_back(title);
    // Any call that finds an answer resets the run; with the default limit of 100, the 101st empty
    // call in a row throws.
    if (!inputs.empty()) cancelledInputs_ = 0;
    else if (++cancelledInputs_ > cancelledInputLimit)
        throw std::logic_error("The test script ran out of input-box answers: \"" + prompt + "\" keeps asking.");
    return takeFront<std::string>(inputs, "");
}

void ScriptedDialogs::printDocument(const std::vector<std::string>& lines) { documents.push_back(lines); }

void ScriptedDialogs::printImage(const QImage& image) { images.push_back(image); }

}  // namespace qx::ui
