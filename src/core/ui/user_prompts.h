#pragma once

#include <QString>
#include <exception>
#include <optional>

class QWidget;

namespace corvinel::core::ui {

enum class Answer { Yes, No, Cancel };

// The questions and notices the windows put to the user, behind one interface
// so tests answer them without modal loops.
class UserPrompts {
  public:
    virtual ~UserPrompts() = default;
    // A failure caught as an exception: its text names the file and the reason.
    void showFailure(const std::exception& error);
    // A warning box with Yes, No and Cancel.
    virtual Answer askYesNoCancel(const QString& text) = 0;
    // A warning box with Yes and No; true for Yes.
    virtual bool askYesNo(const QString& text) = 0;
    // A failure that names its file; OK only.
    virtual void showError(const QString& text) = 0;
    // A notice with the application title; OK only.
    virtual void showMessage(const QString& text) = 0;
    // A refusal to go on as asked; OK only.
    virtual void showWarning(const QString& text) = 0;
    // A question with OK and Cancel; true for OK.
    virtual bool askOkCancel(const QString& text) = 0;
    // The project file the open dialog picked, none when cancelled.
    virtual std::optional<QString> chooseProjectFile() = 0;
    // The HTML Help project (.hhp) or compiled help (.chm) to import, none when cancelled.
    virtual std::optional<QString> chooseHelpToImport() = 0;
    // A folder picked under the prompt, none when cancelled.
    virtual std::optional<QString> chooseFolder(const QString& prompt) = 0;
};

// Message boxes with the application title, parented to the window.
class DialogPrompts final : public UserPrompts {
  public:
    explicit DialogPrompts(QWidget& parent) : m_parent(parent) {}
    Answer askYesNoCancel(const QString& text) override;
    bool askYesNo(const QString& text) override;
    void showError(const QString& text) override;
    void showMessage(const QString& text) override;
    void showWarning(const QString& text) override;
    bool askOkCancel(const QString& text) override;
    std::optional<QString> chooseProjectFile() override;
    std::optional<QString> chooseHelpToImport() override;
    std::optional<QString> chooseFolder(const QString& prompt) override;

  private:
    std::optional<QString> chosenFile(const QString& caption, const QString& filter);

    QWidget& m_parent;
};

}  // namespace corvinel::core::ui
