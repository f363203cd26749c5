/*
 * Registers the compile, run and export commands. Compile sends a CompileRequest to the
 * BuildRunner, which calls back through the CompileHost overrides to save, write format files,
 * show messages and fill the output list. Its finished signal is passed on as buildFinished. Run
 * builds a RunContext from the project and settings, asks runAction which effect applies, and
 * RunEffect carries it out. Export asks for a folder and writes an HTML Help Workshop project
 * there. A FileError from compile or export is reported through the prompts rather than thrown
 * further.
 */
#include "app/compile_commands.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QUrl>
#include <variant>

#include "app/action_registry.h"
#include "compile/ui/format_files_off_the_loop.h"
#include "core/app_settings.h"
#include "core/project.h"
#include "core/ui/off_the_loop.h"
#include "core/ui/user_prompts.h"
#include "help/ui/help_viewers.h"
#include "outputs/format_files.h"
#include "outputs/output_project.h"
#include "text/file_error.h"
#include "text/sjis.h"
#include "text/ui/qt_text.h"

namespace corvinel::app {

namespace {

const QString kExportPrompt = QStringLiteral(
    "出力先ディレクトリを選択してください\n"
    "このフォルダの中にプロジェクト名のフォルダを作り、その中に\n"
    "コンバートしたHTMLファイル等をエクスポートします");

// A message box's text: the stored CR LF breaks become Qt's line breaks.
QString messageText(std::string_view sjis) {
    // The text is decoded from Shift JIS first, then each CR LF pair becomes a single LF.
    return text::ui::fromSjis(sjis).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Starts the run rule's effect; a start that fails is not reported.
class RunEffect final {
  public:
    explicit RunEffect(core::ui::UserPrompts& prompts) : m_prompts(prompts) {}

    // No effect was chosen, so nothing happens.
    void operator()(std::monostate) const {}
    void operator()(const compile::OpenDocument& document) const {
        QDesktopServices::openUrl(QUrl::fromLocalFile(text::ui::fromPath(document.path)));
    }
    void operator()(const compile::ShowCompiledHelp& help) const {
        // Without a help entry the compiled file is opened like any document, through the
        // desktop's handler for it.
        if (help::HelpEntry* entry = help::ui::foundHelpEntry()) {
            entry->displayTopic(help.path.string());
        } else {
            (*this)(compile::OpenDocument{help.path});
        }
    }
    void operator()(const compile::StartProgram& program) const {
        // The first argument is the program and the rest are its arguments. For example,
        // {"viewer", "a.chm"} starts "viewer" with the single argument "a.chm". An empty list
        // starts nothing.
        if (program.arguments.empty()) {
            return;
        }
        QStringList arguments;
        for (std::size_t i = 1; i < program.arguments.size(); ++i) {
            arguments << QString::fromStdString(program.arguments[i]);
        }
        // The result of startDetached is not checked; that is the unreported failed start.
        QProcess::startDetached(QString::fromStdString(program.arguments.front()), arguments);
    }
    void operator()(const compile::BeepAndMessage& message) const {
        QApplication::beep();
        m_prompts.showMessage(messageText(message.text));
    }

  private:
    core::ui::UserPrompts& m_prompts;
};

}  // namespace

// Folder, stem, help type and title are copied even when no project is open; projectOpen tells the
// run rules whether they count.
compile::RunContext runContextOf(const core::Project& project, const core::AppSettings& settings) {
    compile::RunContext run;
    run.projectOpen = project.isOpen();
    run.projectFolder = project.folder();
    run.projectStem = project.file().stem().string();
    run.helpType = project.settings().HelpType;
    run.title = project.settings().Title;
    // The stored path is Shift JIS; RunContext holds it as UTF-8.
    run.dexplorePath = text::sjisToUtf8(settings.Dexplorepath);
    return run;
}

CompileCommands::CompileCommands(ActionRegistry& registry, const core::Project& project,
                                 const core::AppSettings& settings,
                                 core::ProgramFolder programFolder, core::ui::UserPrompts& prompts,
                                 QListWidget& outLog, std::function<bool()> save, QObject* parent)
    : QObject(parent),
      m_project(project),
      m_settings(settings),
      m_programFolder(std::move(programFolder)),
      m_prompts(prompts),
      m_save(std::move(save)),
      m_output(outLog),
      m_runner(*this) {
    using enum core::CommandId;
    registry.handle(aacCompile, *this, [this] { compileProject(); });
    registry.handle(aacRun, *this, [this] { runHelp(); });
    registry.handle(aacExport, *this, [this] { exportProject(); });
    // This is a signal-to-signal connection: the runner's finished is re-emitted as this object's
    // buildFinished.
    connect(&m_runner, &compile::ui::BuildRunner::finished, this, &CompileCommands::buildFinished);
}

void CompileCommands::compileProject() {
    // A build that is still saving or writing its files, or a save, goes on alone.
    if (core::ui::waitingOffTheLoop()) {
        return;
    }
    // While a build waits the runner refuses a second one before its save.
    const compile::CompileRequest request{
        m_project.settings().HelpType, compile::toolPathsFrom(m_settings), m_programFolder.root()};
    try {
        m_runner.start(m_project, request);
    } catch (const text::FileError& error) {
        m_prompts.showFailure(error);
    }
}

void CompileCommands::runHelp() {
    compile::RunContext context = runContextOf(m_project, m_settings);
    // Whether the desktop opens compiled help files is asked only for HTML Help 1 projects; other
    // types leave the field at its default.
    if (context.helpType == core::kHtmlHelp1) {
        context.desktopOpensCompiledHelp = help::ui::desktopOpensCompiledHelp();
    }
    std::visit(RunEffect(m_prompts), compile::runAction(context));
}

void CompileCommands::exportProject() {
    const std::optional<QString> folder = m_prompts.chooseFolder(kExportPrompt);
    // A cancelled folder choice gives no value and exports nothing.
    if (!folder) {
        return;
    }
    try {
        outputs::exportHtmlHelpProject(
            text::ui::toPath(*folder),
            outputs::OutputProject::withAppSettings(m_project, m_settings));
    } catch (const text::FileError& error) {
        m_prompts.showFailure(error);
    }
}

void CompileCommands::saveProject() {
    // A failed save has been reported; the build goes on as the command does.
    m_save();
}

outputs::FormatFiles CompileCommands::writeFormatFiles(std::int32_t helpType) {
    // The format files are written away from the event loop; while that runs, waitingOffTheLoop()
    // makes compileProject return early.
    return compile::ui::writeFormatFilesOffTheLoop(helpType, m_project, m_settings);
}

void CompileCommands::showMessage(std::string_view text) {
    m_prompts.showMessage(messageText(text));
}

}  // namespace corvinel::app
