/*
 * Stands in for the user prompts in tests. Each of the three question kinds pops its answer from
 * its own queue, and every question text is logged in questions first. Errors, messages and
 * warnings are only collected, and the choosers return whatever optional a test set, so an unset
 * one answers nullopt. A question whose queue is empty stops the process through qFatal.
 */
#pragma once

#include <QStringList>
#include <deque>
#include <optional>

#include "core/ui/user_prompts.h"

namespace corvinel::testing {

// Answers questions from a script and records what was asked and shown; a
// question without a scripted answer ends the test.
class ScriptedPrompts final : public core::ui::UserPrompts {
  public:
    std::deque<core::ui::Answer> answers;
    std::deque<bool> yesNoAnswers;
    std::deque<bool> okCancelAnswers;
    QStringList questions;
    QStringList errors;
    QStringList messages;
    QStringList warnings;
    std::optional<QString> chosenFile;
    std::optional<QString> chosenHelp;
    std::optional<QString> chosenFolder;

    core::ui::Answer askYesNoCancel(const QString& text) override { return next(answers, text); }
    bool askYesNo(const QString& text) override { return next(yesNoAnswers, text); }
    bool askOkCancel(const QString& text) override { return next(okCancelAnswers, text); }
    void showError(const QString& text) override { errors << text; }
    void showMessage(const QString& text) override { messages << text; }
    void showWarning(const QString& text) override { warnings << text; }
    std::optional<QString> chooseProjectFile() override { return chosenFile; }
    std::optional<QString> chooseHelpToImport() override { return chosenHelp; }
    std::optional<QString> chooseFolder(const QString&) override { return chosenFolder; }

  private:
    // Shared by the three ask methods: the return type follows the queue, so the Answer deque
    // gives an Answer and a bool deque gives a bool.
    template <typename Answers>
    typename Answers::value_type next(Answers& script, const QString& question) {
        questions << question;
        if (script.empty()) {
            qFatal("unexpected question: %s", qPrintable(question));
        }
        // Copied out before pop_front, which destroys the front element.
        const auto answer = script.front();
        script.pop_front();
        return answer;
    }
};

}  // namespace corvinel::testing
