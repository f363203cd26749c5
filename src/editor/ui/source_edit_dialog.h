#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "core/ui/dialog_with_help.h"
#include "core/ui/path_chooser.h"

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace corvinel::editor {
class OutsideEditorChoices;
}

namespace corvinel::editor::ui {

// Starts program with file as its one argument, without waiting for it;
// none when it started, else the reason it did not.
using ProgramStarter =
    std::function<std::optional<QString>(const QString& program, const QString& file)>;

// The program started directly (never through a shell), detached.
std::optional<QString> startDetachedProgram(const QString& program, const QString& file);

// The desktop's text editor for a first use: the program of the desktop
// entry that opens text/plain, else gedit when installed, else xdg-open.
QString desktopTextEditor();

// TFormEditSource "外部エディタでの編集": picks the outside editor and starts
// it on the body's file ("編集開始(&O)"); the same button then reads
// "編集終了(&O)" and closes with OK once the author is done. A program that
// does not start is reported, and the dialog stays ready for another.
class SourceEditDialog final : public core::ui::DialogWithHelp {
    Q_OBJECT

  public:
    // choices: read when the dialog is made, written at each start.
    // firstUseEditor: the box's text when no editor was used yet.
    SourceEditDialog(QString sourceFile, OutsideEditorChoices& choices,
                     const std::function<QString()>& firstUseEditor, core::ui::PathChooser chooser,
                     ProgramStarter starter, QWidget* parent = nullptr);

    // The editor of the options: started the moment the dialog shows.
    void startOnShow(const QString& editor);
    bool editStarted() const noexcept { return m_editStarted; }

  signals:
    // The program did not start: the message names it and the reason.
    void startFailed(const QString& message);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void startOrFinish();
    void startEditor();
    void browse();
    void fillEditorList();

    QString m_sourceFile;
    OutsideEditorChoices& m_choices;
    core::ui::PathChooser m_chooser;
    ProgramStarter m_starter;
    QLabel* m_explanation = nullptr;
    QComboBox* m_editorBox = nullptr;
    QToolButton* m_browse = nullptr;
    QPushButton* m_startButton = nullptr;
    bool m_editStarted = false;
    bool m_autoStart = false;
};

}  // namespace corvinel::editor::ui
