/*
 * Wires the help-import and project-check commands into the registry and shows their results in
 * the Output list. Both run a long library call under a StepProgress. A cancel there ends the
 * command quietly through the library's cancellation exception, while a file error goes to a
 * failure prompt, and only success refills the list. The check first stores the editor's body into
 * the project, then tags each finding with its file and line, so activating it later looks the
 * topic up by file name and opens it at that line.
 */
#include "app/import_check_commands.h"

#include <QDockWidget>
#include <QListWidget>
#include <QMainWindow>
#include <QProgressDialog>

#include "app/action_registry.h"
#include "app/content_tree_view.h"
#include "app/editor_commands.h"
#include "checker/project_check.h"
#include "core/ui/user_prompts.h"
#include "importer/help_import.h"
#include "text/file_error.h"
#include "text/ui/qt_text.h"

namespace corvinel::app {

namespace {

// The project goes in a folder named after the help file's stem, inside the folder chosen here.
const QString kImportFolderPrompt = QStringLiteral(
    "取り込んだプロジェクトを置くフォルダを選択してください\n"
    "このフォルダの中にヘルプの名前のフォルダを作り、その中にプロジェクトを作ります");

// The topic file and the body's line (from 1; 0: the whole topic) of a finding in the Output pane.
constexpr int kFindingFileRole = Qt::UserRole;
constexpr int kFindingLineRole = Qt::UserRole + 1;

// A window-modal progress dialog a long step reports to; the report answers
// false once the user cancelled.
class StepProgress final {
  public:
    // A range of 0 to 0 shows a busy bar until the first report sets a real maximum; steps that
    // end within 400 ms show no dialog.
    StepProgress(QWidget& parent, const QString& label)
        : m_dialog(label, QStringLiteral("キャンセル"), 0, 0, &parent) {
        m_dialog.setWindowTitle(QStringLiteral("Corvinel"));
        m_dialog.setWindowModality(Qt::WindowModal);
        m_dialog.setMinimumDuration(400);
    }

    // A modal dialog's setValue lets the window paint and the cancel button work.
    bool report(std::size_t done, std::size_t total) {
        // A total of 0 keeps the busy bar.
        m_dialog.setMaximum(static_cast<int>(total));
        m_dialog.setValue(static_cast<int>(done));
        return !m_dialog.wasCanceled();
    }

  private:
    QProgressDialog m_dialog;
};

}  // namespace

ImportCheckCommands::ImportCheckCommands(
    ActionRegistry& registry, QMainWindow& window, core::Project& project, ContentTreeView& tree,
    EditorCommands& editor, QListWidget& outLog, core::ProgramFolder programFolder,
    core::ui::UserPrompts& prompts, std::function<void(const std::filesystem::path&)> openProject)
    : QObject(&window),
      m_window(window),
      m_project(project),
      m_tree(tree),
      m_editor(editor),
      m_outLog(outLog),
      m_programFolder(std::move(programFolder)),
      m_prompts(prompts),
      m_openProject(std::move(openProject)) {
    // The handlers are tied to this object, which the window owns as its QObject parent.
    registry.handle(core::CommandId::aacImportHelp, *this, [this] { importHelp(); });
    registry.handle(core::CommandId::aacCheckProject, *this, [this] { checkProject(); });
    connect(&m_outLog, &QListWidget::itemActivated, this, &ImportCheckCommands::openFinding);
}

void ImportCheckCommands::importHelp() {
    const std::optional<QString> source = m_prompts.chooseHelpToImport();
    // Cancelling either chooser ends the command with nothing done.
    if (!source) {
        return;
    }
    const std::optional<QString> parent = m_prompts.chooseFolder(kImportFolderPrompt);
    if (!parent) {
        return;
    }
    const std::filesystem::path sourceFile = text::ui::toPath(*source);
    StepProgress progress(m_window, QStringLiteral("既存のヘルプを取り込んでいます…"));
    // For example, source /x/manual.chm and parent /p give the project folder /p/manual.
    importer::ImportRequest request{.source = sourceFile,
                                    .projectFolder = text::ui::toPath(*parent) / sourceFile.stem(),
                                    .themeLibrary = m_programFolder.themeLibrary(),
                                    .progress = [&progress](std::size_t done, std::size_t total) {
                                        return progress.report(done, total);
                                    }};
    importer::ImportResult result;
    // A cancel leaves the list and the open project as they were; only a file error is reported.
    try {
        result = importer::importHelp(request);
    } catch (const importer::ImportCancelled&) {
        return;
    } catch (const text::FileError& error) {
        m_prompts.showFailure(error);
        return;
    }
    m_openProject(result.projectFile);
    // The list is cleared only after a successful import, then holds one line per note converted
    // from Shift JIS.
    m_outLog.clear();
    for (const importer::ImportNote& note : result.notes) {
        m_outLog.addItem(text::ui::fromSjis(importer::formatNote(note)));
    }
}

void ImportCheckCommands::checkProject() {
    StepProgress progress(m_window, QStringLiteral("プロジェクトをチェックしています…"));
    checker::CheckOptions options;
    options.progress = [&progress](std::size_t done, std::size_t total) {
        return progress.report(done, total);
    };
    // The check reads the bodies the tree holds: the editor's text goes there first.
    m_project.storeEditingBody(m_editor.bodyStore());
    std::vector<checker::Finding> findings;
    try {
        findings = checker::checkProject(m_project.folder(), m_project.tree(), m_project.settings(),
                                         options);
    } catch (const checker::CheckCancelled&) {
        return;
    } catch (const text::FileError& error) {
        m_prompts.showFailure(error);
        return;
    }
    m_outLog.clear();
    for (const checker::Finding& finding : findings) {
        // Each item keeps its finding's file and line in the roles openFinding reads; the list
        // takes ownership of the item.
        auto* line = new QListWidgetItem(text::ui::fromSjis(checker::formatFinding(finding)));
        line->setData(kFindingFileRole, text::ui::fromSjis(finding.file));
        line->setData(kFindingLineRole, static_cast<int>(finding.line));
        m_outLog.addItem(line);
    }
    // The summary line has no file role, so activating it does nothing.
    m_outLog.addItem(text::ui::fromSjis(checker::formatSummary(findings.size())));
    // The Output pane is shown only if a dock with this object name exists.
    if (auto* panel = m_window.findChild<QDockWidget*>(QStringLiteral("TBXDockablePanel2"))) {
        panel->show();
    }
}

void ImportCheckCommands::openFinding(const QListWidgetItem* item) {
    // A file name that does not convert, or an item without the role, gives empty text and is
    // ignored.
    const text::SjisText file =
        text::ui::toSjis(item->data(kFindingFileRole).toString()).value_or(text::SjisText());
    if (file.empty()) {
        return;  // a build's line, the summary, or a finding of the project as a whole
    }
    // Looked up now: the tree may have changed since the check.
    const core::TreeNode* found = nullptr;
    // The first node with that file name wins; forEach still visits the rest.
    m_project.tree().forEach([&](const core::TreeNode& node) {
        if (found == nullptr && node.item().FileName == file) {
            found = &node;
        }
    });
    if (found == nullptr) {
        return;
    }
    m_tree.openNode(*found);
    // A line of 0 opens the topic without moving the editor.
    if (const int line = item->data(kFindingLineRole).toInt(); line > 0) {
        m_editor.showSourceLine(line);
    }
}

}  // namespace corvinel::app
