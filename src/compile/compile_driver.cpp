#include "compile/compile_driver.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "compile/command_lines.h"
#include "compile/compiled_help_contents.h"
#include "compile/deploy_copy.h"
#include "compile/file_checks.h"
#include "compile/messages.h"
#include "compile/translator_command.h"
#include "core/app_settings.h"
#include "core/program_folder.h"
#include "core/project.h"
#include "outputs/disk_names.h"
#include "outputs/output_file_names.h"
#include "outputs/output_project.h"
#include "pages/page_skeleton.h"
#include "text/file_error.h"
#include "text/files.h"
#include "text/sjis.h"
#include "text/stored_name.h"
#include "text/stored_path.h"

namespace corvinel::compile {

namespace {

// Per pass at most this much is read, so a tool that never stops printing
// cannot hold the window; far more than any tool writes in 50 ms.
constexpr std::size_t kMostReadPerPass = 64 << 20;

// Free Pascal's status for an unhandled exception: chmcmd ends with it when
// its full-text index finds no word to take, after it began the .chm (and
// when a listed file cannot be opened).
constexpr int kCompilerCrashStatus = 217;

// The listed pages, as written into the folder, that the full-text index
// takes no word from; a page that cannot be read is the compiler's to report.
std::vector<std::string> pagesWithoutTitleOrBody(const std::filesystem::path& folder,
                                                 const std::vector<std::string>& listedPages) {
    std::vector<std::string> found;
    for (const std::string& page : listedPages) {
        try {
            if (!pages::hasTitleOrBody(text::readFile(text::StoredName(page).under(folder)))) {
                found.push_back(page);
            }
        } catch (const text::FileError&) {
            continue;
        }
    }
    return found;
}

// The stem of the files a build writes into the project folder, as the
// format writers name them.
std::string stemOf(const core::Project& project) {
    return outputs::outputStem(outputs::OutputProject::of(project, false, {})).string();
}

// The environment of the tools whose Shift_JIS output is read: the HTML
// Help compiler turns index keywords into the binary index through the
// process locale, and the translator takes its arguments and prints in the
// code set of its locale. A CP932 locale keeps those bytes Shift_JIS.
std::vector<std::pair<std::string, std::string>> cp932Locale(
    const std::filesystem::path& programFolder) {
    const core::ProgramFolder program(programFolder);
    const std::filesystem::path locales = program.localeFolder();
    if (!isExistingFolder(locales / core::ProgramFolder::kCp932LocaleName)) {
        return {};
    }
    return {{"LOCPATH", locales.string()}, {"LC_ALL", core::ProgramFolder::kCp932LocaleName}};
}

}  // namespace

ToolPaths toolPathsFrom(const core::AppSettings& settings) {
    return {text::sjisToUtf8(settings.WorkShop), text::sjisToUtf8(settings.jar),
            text::sjisToUtf8(settings.HTML2XDir)};
}

bool CompileDriver::compile(const core::Project& project, const CompileRequest& request) {
    reapRegistration();
    if (m_running) {
        return false;
    }
    m_host.saveProject();
    m_report = {};
    switch (request.helpType) {
        case core::kHtmlHelp1:
            compileHtmlHelp(project, request);
            break;
        case core::kWebHelp:
            compileWebHelp(project, request);
            break;
        case core::kHtmlHelp2:
            compileHelp2(project, request);
            break;
        case core::kJavaHelp:
            compileJavaHelp(project, request);
            break;
        default:
            break;
    }
    return true;
}

void CompileDriver::compileHtmlHelp(const core::Project& project, const CompileRequest& request) {
    const std::string& workShop = request.tools.WorkShop;
    if (!isExistingFile(workShop)) {
        failCheck(message::kCompilerNotSet);
        return;
    }
    const std::filesystem::path folder = project.folder();
    const outputs::HtmlHelpNames written =
        m_host.writeFormatFiles(core::kHtmlHelp1).htmlHelp.value();
    const CompilerNames names = compilerNames(written);
    if (stopOnUnopenableNames(names)) {
        return;
    }
    m_compilerLinks.emplace(folder, names);
    const std::filesystem::path compiled = m_compilerLinks->compiledFile();
    // The compiler writes the .chm relative to its working folder.
    const ProcessLaunch launch{
        .arguments = htmlHelpCompilerCommand(workShop, folder, project.name()).arguments,
        .workingFolder = folder,
        .environment = cp932Locale(request.programFolder)};
    const DeployCopy deploy(folder, project.settings(), stemOf(project));
    const std::vector<std::string> listedPages(
        written.files.begin(),
        written.files.begin() +
            static_cast<std::ptrdiff_t>(std::min(written.pageCount, written.files.size())));
    ToolResult result{folder, compiled.lexically_relative(folder),
                      [folder, files = written.files](const std::filesystem::path& chm) {
                          return holdsEveryFile(chm, folder, files);
                      }};
    runCaptured(launch, std::move(result), [this, folder, compiled, deploy, listedPages] {
        if (m_report.toolStatus == kCompilerCrashStatus) {
            explainFullTextIndexFailure(folder, listedPages);
        }
        if (!toolFailed()) {
            deploy.run(compiled, m_host.output());
        }
    });
}

void CompileDriver::compileWebHelp(const core::Project& project, const CompileRequest& request) {
    const std::filesystem::path translator =
        core::ProgramFolder(request.programFolder).translator();
    if (!isExistingFile(translator)) {
        failCheck(message::kTranslatorMissing);
        return;
    }
    const std::filesystem::path folder = project.folder();
    const std::string topic =
        defaultTopic(m_host.writeFormatFiles(core::kWebHelp).htmlHelp.value().defaultTopic);
    const ToolCommand command =
        translatorCommand(translator, folder, stemOf(project), imageFolderList(folder), topic,
                          project.settings().Title, project.settings().WebHelpSearch);
    runCaptured({.arguments = command.arguments, .environment = cp932Locale(request.programFolder)},
                {folder, webHelpIndex(folder).lexically_relative(folder)}, {});
}

void CompileDriver::compileHelp2(const core::Project& project, const CompileRequest& request) {
    m_host.output().clear();
    const std::filesystem::path html2xDir = request.tools.HTML2XDir;
    if (!isExistingFolder(html2xDir)) {
        failCheck(message::kHelp2CompilerNotSet);
        return;
    }
    const std::filesystem::path folder = project.folder();
    m_host.writeFormatFiles(core::kHtmlHelp2);

    const std::string stem = stemOf(project);
    const ProcessLaunch compiler{
        .arguments = help2CompileCommand(html2xDir, folder, stem).arguments,
        .workingFolder = folder,
        .output = ChildOutput::Inherit};
    const std::string title = text::sjisToUtf8(project.settings().Title);
    const ProcessLaunch registration{
        .arguments = help2RegisterCommand(html2xDir, title, folder, stem).arguments,
        .output = ChildOutput::Discard};
    runShown(compiler, {folder, stem + outputs::kHelp2HelpSuffix},
             [this, log = folder / (stem + outputs::kHelp2LogSuffix), registration] {
                 if (isExistingFile(log)) {
                     m_host.output().replaceLines(text::readLines(log));
                     m_host.output().addLine(text::sjisLiteral(message::kCompileFinished));
                 }
                 m_host.output().addLine(text::sjisLiteral(message::kRegistering));
                 startRegistration(registration);
                 m_host.output().addLine(text::sjisLiteral(message::kRegistered));
             });
}

void CompileDriver::compileJavaHelp(const core::Project& project, const CompileRequest& request) {
    OutputSink& output = m_host.output();
    output.clear();
    output.addLine(text::sjisLiteral(message::kJavaHelpStarted));
    const std::filesystem::path folder = project.folder();
    m_host.writeFormatFiles(core::kJavaHelp);

    const auto stopBeforeArchive = [this, &output](const std::string& line) {
        m_report.checkFailed = true;
        output.addLine(line);
        output.addLine(text::sjisLiteral(message::kJavaHelpFinished));
    };
    const std::filesystem::path jar = request.tools.jar;
    if (!isExistingFile(jar)) {
        stopBeforeArchive(text::sjisLiteral(message::kJarNotSet));
        return;
    }
    // jar runs in the project folder: a title naming a folder too would put
    // the archive elsewhere.
    const std::string& title = project.settings().Title.bytes();
    if (!text::isPlainStoredName(title + outputs::kArchiveSuffix)) {
        stopBeforeArchive(titleNotArchiveNameLine(title));
        return;
    }
    output.addLine(text::sjisLiteral(message::kArchiveStarted));
    const std::string archiveTitle = text::sjisToUtf8(title);
    const ToolCommand command = jarCommand(jar, archiveTitle, folder);
    runShown(
        {.arguments = command.arguments, .workingFolder = folder, .output = ChildOutput::Inherit},
        {folder, archiveTitle + outputs::kArchiveSuffix}, [&output] {
            output.addLine(text::sjisLiteral(message::kArchiveFinished));
            output.addLine(text::sjisLiteral(message::kJavaHelpFinished));
        });
}

void CompileDriver::failCheck(std::string_view message) {
    m_report.checkFailed = true;
    m_host.showMessage(text::sjisLiteral(message));
}

// Stops the build, before any tool starts, when the compiler would be asked
// for a file whose name it cannot open: one pane line for each.
bool CompileDriver::stopOnUnopenableNames(const CompilerNames& names) {
    std::vector<std::string> unopenable;
    const auto check = [&unopenable](const std::string& name) {
        if (text::StoredName(name).hasBackslashTrailByte() &&
            std::find(unopenable.begin(), unopenable.end(), name) == unopenable.end()) {
            unopenable.push_back(name);
        }
    };
    std::for_each(names.inputs.begin(), names.inputs.end(), check);
    check(names.compiledFile);
    if (unopenable.empty()) {
        return false;
    }
    m_report.checkFailed = true;
    m_host.output().clear();
    for (const std::string& name : unopenable) {
        m_host.output().addLine(cannotOpenLine(name));
    }
    return true;
}

void CompileDriver::runCaptured(const ProcessLaunch& launch, ToolResult result, AfterTool after) {
    try {
        expectResult(std::move(result));
    } catch (const text::FileError&) {
        m_compilerLinks.reset();
        throw;
    }
    m_host.output().clear();
    m_running = true;
    try {
        ProcessLaunch captured = launch;
        captured.output = ChildOutput::CaptureWithErrors;
        m_tool.emplace(captured);
    } catch (const text::FileError& failure) {
        m_running = false;
        m_compilerLinks.reset();
        m_report.startError = failure.what();
        return;
    }
    m_host.output().addLine(text::sjisLiteral(message::kStarted));
    m_capturing = true;
    m_output.clear();
    m_shownBytes = 0;
    m_afterTool = std::move(after);
}

void CompileDriver::runShown(const ProcessLaunch& launch, ToolResult result, AfterTool after) {
    expectResult(std::move(result));
    m_running = true;
    m_capturing = false;
    m_afterTool = std::move(after);
    try {
        m_tool.emplace(launch);
    } catch (const text::FileError& failure) {
        // As when the tool ended at once: the build goes on with what is there.
        m_report.startError = failure.what();
        finishTool();
    }
}

int CompileDriver::outputDescriptor() const noexcept {
    return m_tool && m_capturing ? m_tool->outputDescriptor() : -1;
}

int CompileDriver::errorDescriptor() const noexcept {
    return m_tool && m_capturing ? m_tool->errorDescriptor() : -1;
}

// Both pipes in one go: what arrived together is taken output first, as a
// tool usually reports a failure after its progress.
void CompileDriver::drainOutput() {
    if (!m_tool || !m_capturing) {
        return;
    }
    std::string bytes;
    m_tool->readAvailable(bytes, kMostReadPerPass);
    m_output.addOutput(bytes);
    bytes.clear();
    m_tool->readAvailableErrors(bytes, kMostReadPerPass);
    m_output.addErrors(bytes);
}

void CompileDriver::poll() {
    reapRegistration();
    if (!m_tool) {
        return;
    }
    const std::size_t shown = m_shownBytes;
    drainOutput();
    if (m_capturing && m_output.text().size() > shown) {
        m_shownBytes = m_output.text().size();
        m_host.output().outputGrew(m_output);
    }
    if (!m_tool->hasEnded()) {
        return;
    }
    if (m_capturing) {
        drainOutput();
        m_output.end();
        m_host.output().outputEnded(m_output);
    }
    m_report.toolStatus = m_tool->exitStatus();
    m_tool.reset();
    finishTool();
}

void CompileDriver::expectResult(ToolResult result) {
    removeLeftover(result.file());
    m_result = std::move(result);
}

void CompileDriver::finishTool() {
    m_running = false;
    m_capturing = false;
    if (m_compilerLinks) {
        m_compilerLinks->adoptCompiledFile();
        m_compilerLinks.reset();
    }
    removeFailedResult();
    const AfterTool after = std::exchange(m_afterTool, {});
    if (after) {
        after();
    }
    reportResult();
}

bool CompileDriver::toolFailed() const noexcept {
    const std::optional<int> status = m_report.toolStatus;
    return status && *status != 0 && *status != ChildProcess::kUnknownStatus;
}

// A tool that failed may have left its file cut short (chmcmd does): it must
// neither pass for a result nor be copied on, unless it proves whole. What
// lies there is this run's, since expectResult() cleared the place; only a
// plain file is removed.
void CompileDriver::removeFailedResult() {
    m_failedResultKept = false;
    if (!toolFailed()) {
        return;
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(
            std::filesystem::symlink_status(m_result.file(), error))) {
        return;
    }
    if (m_result.isWhole && m_result.isWhole(m_result.file())) {
        m_failedResultKept = true;
        return;
    }
    std::filesystem::remove(m_result.file(), error);
}

// Only where pages without <title> and <body> explain the crash: the same
// status also ends a run that could not open a listed file.
void CompileDriver::explainFullTextIndexFailure(const std::filesystem::path& folder,
                                                const std::vector<std::string>& listedPages) {
    const std::vector<std::string> bare = pagesWithoutTitleOrBody(folder, listedPages);
    if (bare.empty()) {
        return;
    }
    m_host.output().addLine(text::sjisLiteral(message::kFullTextIndexFailed));
    for (const std::string& page : bare) {
        m_host.output().addLine(noTitleOrBodyLine(page));
    }
}

// A tool that ended, whatever its status, must have made its file; one that
// could not start is reported as such. A file a failed tool left whole is
// named as kept.
void CompileDriver::reportResult() {
    if (!m_report.toolStatus) {
        return;
    }
    const std::string name = outputs::pathText(m_result.name.string());
    if (!isExistingFile(m_result.file())) {
        m_report.resultMissing = true;
        m_host.output().addLine(resultNotMadeLine(name));
    } else if (m_failedResultKept) {
        m_host.output().addLine(keptAfterFailureLine(name));
    }
}

void CompileDriver::waitForActivity(std::chrono::milliseconds timeout) {
    if (m_tool) {
        m_tool->waitForActivity(timeout);
    }
}

void CompileDriver::startRegistration(const ProcessLaunch& launch) {
    try {
        m_registration.emplace(launch);
        m_registration->detach();
    } catch (const text::FileError&) {
        m_registration.reset();  // a failed start of the registration is not reported
    }
}

// The registration is not waited for, but once it has ended it must not stay
// a zombie; nor must an earlier one whose object went while it ran.
void CompileDriver::reapRegistration() {
    if (m_registration) {
        m_registration->hasEnded();
    }
    ChildProcess::reapDetached();
}

void CompileDriver::waitForUnwaitedTools() {
    while (m_registration && !m_registration->hasEnded()) {
        m_registration->waitForActivity(std::chrono::milliseconds(50));
    }
}

}  // namespace corvinel::compile
