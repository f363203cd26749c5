/*
 * Runs one help build for a project. compile picks a routine by help type. Each routine checks its
 * tool, has the host write the project files, and starts the tool through runCaptured or runShown.
 * runCaptured reads the tool's output into m_output and shows it in the pane as it grows; runShown
 * lets the output pass through or discards it. The caller must keep calling poll, optionally after
 * waitForActivity, until the tool ends; poll then records the exit status and finishTool runs the
 * stored after-tool step. m_running refuses a second compile while a tool runs, and m_report holds
 * the check failures, start error and exit status of the current build only.
 */
#include "build/compile_driver.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "build/command_lines.h"
#include "build/file_checks.h"
#include "build/messages.h"
#include "build/translator_command.h"
#include "core/app_settings.h"
#include "core/project.h"
#include "outputs/output_project.h"
#include "outputs/project_files.h"
#include "text/file_error.h"
#include "text/files.h"
#include "text/sjis.h"
#include "text/stored_path.h"

namespace corvinel::build {

namespace {

// Per pass at most this much is read, so a tool that never stops printing
// cannot hold the window; far more than any tool writes in 50 ms.
constexpr std::size_t kMostReadPerPass = 64 << 20;

// The stem of the files a build writes into the project folder, as the
// format writers name them.
std::string stemOf(const core::Project& project) {
    // The name comes from the same output view the writers use, so it matches the .hhp and .chm
    // that writeHtmlHelpProject and the compiler produce.
    return outputs::outputStem(outputs::OutputProject::of(project, false, {})).string();
}

// The HTML Help compiler turns index keywords into the binary index through
// the process locale: a CP932 locale keeps Japanese keywords intact.
std::vector<std::pair<std::string, std::string>> compilerLocale(
    const std::filesystem::path& programFolder) {
    const std::filesystem::path locales = programFolder / "locale";
    // The variables are added only when the program folder holds locale/ja_JP.CP932; for a program
    // folder /opt/x, LOCPATH becomes /opt/x/locale.
    if (!isExistingFolder(locales / "ja_JP.CP932")) {
        return {};
    }
    return {{"LOCPATH", locales.string()}, {"LC_ALL", "ja_JP.CP932"}};
}

// Copies the compiled help to the deploy folder; a copy that fails (no .chm
// was made) stays silent.
void deployCompiledHelp(const std::filesystem::path& compiled,
                        const std::filesystem::path& deployFolder, const std::string& name) {
    // When the deploy setting does not name an existing folder, nothing is copied.
    if (!isExistingFolder(deployFolder)) {
        return;
    }
    // The error_code overload keeps a failed copy from throwing; an existing .chm of the same name
    // in the deploy folder is overwritten.
    std::error_code error;
    std::filesystem::copy_file(compiled, deployFolder / (name + ".chm"),
                               std::filesystem::copy_options::overwrite_existing, error);
}

}  // namespace

ToolPaths toolPathsFrom(const core::AppSettings& settings) {
    // The three settings are stored as Shift_JIS and become UTF-8 paths here, brace-initialized in
    // the order WorkShop, jar, HTML2XDir.
    return {text::sjisToUtf8(settings.WorkShop), text::sjisToUtf8(settings.jar),
            text::sjisToUtf8(settings.HTML2XDir)};
}

bool CompileDriver::compile(const core::Project& project, const CompileRequest& request) {
    // A registration that has ended is collected first, so it does not linger while a new build
    // starts.
    reapRegistration();
    // While a tool runs, the request is refused before anything is saved or reset.
    if (m_running) {
        return false;
    }
    m_host.saveProject();
    // The report is reset so that failures and the exit status of the previous build do not carry
    // over.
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
        // For an unknown help type nothing is built, yet true is still returned.
        default:
            break;
    }
    return true;
}

void CompileDriver::compileHtmlHelp(const core::Project& project, const CompileRequest& request) {
    const std::string& workShop = request.tools.WorkShop;
    // Without the compiler no tool starts; failCheck marks the report and shows the message.
    if (!isExistingFile(workShop)) {
        failCheck(message::kCompilerNotSet);
        return;
    }
    const std::filesystem::path folder = project.folder();
    // The .hhp must be written first, because the input names are read back from it.
    m_host.writeHtmlHelpProject(folder);

    const std::string stem = stemOf(project);
    const std::vector<std::string> names =
        compilerInputNames(text::readFile(folder / (stem + ".hhp")));
    // Names the compiler cannot open stop the build before any link is made.
    if (stopOnUnopenableNames(names)) {
        return;
    }
    // A FileError from making a link leaves compile by exception, before m_running is set;
    // otherwise the links stay until finishTool or a failed start resets them.
    m_compilerLinks.emplace(folder, names);
    // The compiler writes the .chm relative to its working folder.
    const ProcessLaunch launch{
        .arguments = htmlHelpCompilerCommand(workShop, folder, stem).arguments,
        .workingFolder = folder,
        .environment = compilerLocale(request.programFolder)};
    const auto& settings = project.settings();
    const std::filesystem::path deployFolder = text::sjisToUtf8(settings.deploy);
    // With no deploy name the stem is used, so stem "manual" is copied as manual.chm.
    const std::string deployName =
        settings.deployname.empty() ? stem : text::sjisToUtf8(settings.deployname);
    // The copy runs from finishTool after the compiler ends, so it captures its paths by value.
    runCaptured(launch, [compiled = folder / (stem + ".chm"), deployFolder, deployName] {
        deployCompiledHelp(compiled, deployFolder, deployName);
    });
}

void CompileDriver::compileWebHelp(const core::Project& project, const CompileRequest& request) {
    // The translator is looked for beside the program, under TZuJSHelpTranslator/zujshelp.
    const std::filesystem::path translator =
        request.programFolder / "TZuJSHelpTranslator" / "zujshelp";
    if (!isExistingFile(translator)) {
        failCheck(message::kTranslatorMissing);
        return;
    }
    const std::filesystem::path folder = project.folder();
    m_host.writeHtmlHelpProject(folder);

    const std::string defaultTopic =
        defaultTopicPiece(outputs::OutputProject::of(project, false, {}).defaultPage());
    const ToolCommand command =
        translatorCommand(translator, folder, stemOf(project), imageFolderList(folder),
                          defaultTopic, project.settings().Title);
    // The output is captured with no working folder and no after step.
    runCaptured({.arguments = command.arguments}, {});
}

void CompileDriver::compileHelp2(const core::Project& project, const CompileRequest& request) {
    // runShown does not clear the pane the way runCaptured does, so it is cleared here.
    m_host.output().clear();
    const std::filesystem::path html2xDir = request.tools.HTML2XDir;
    if (!isExistingFolder(html2xDir)) {
        failCheck(message::kHelp2CompilerNotSet);
        return;
    }
    const std::filesystem::path folder = project.folder();
    m_host.writeHelp2Collection(folder);

    const std::string stem = stemOf(project);
    // The compiler's own output goes to the program's streams, not to the pane; its .h2log is read
    // once it ends.
    const ProcessLaunch compiler{
        .arguments = help2CompileCommand(html2xDir, folder, stem).arguments,
        .workingFolder = folder,
        .output = ChildOutput::Inherit};
    const std::string title = text::sjisToUtf8(project.settings().Title);
    const ProcessLaunch registration{
        .arguments = help2RegisterCommand(html2xDir, title, folder, stem).arguments,
        .output = ChildOutput::Discard};
    // The log replaces the pane only when it exists. Registration starts either way, and the
    // kRegistered line is added as soon as the start returns, without waiting for the
    // registration.
    runShown(compiler, [this, log = folder / (stem + ".h2log"), registration] {
        if (isExistingFile(log)) {
            m_host.output().replaceLines(text::readLines(log));
            m_host.output().addLine(sjisMessage(message::kCompileFinished));
        }
        m_host.output().addLine(sjisMessage(message::kRegistering));
        startRegistration(registration);
        m_host.output().addLine(sjisMessage(message::kRegistered));
    });
}

void CompileDriver::compileJavaHelp(const core::Project& project, const CompileRequest& request) {
    OutputSink& output = m_host.output();
    output.clear();
    output.addLine(sjisMessage(message::kJavaHelpStarted));
    const std::filesystem::path folder = project.folder();
    m_host.writeJavaHelpSet(folder);

    // Every stop before the archive marks the report and still ends the pane with the finished
    // line.
    const auto stopBeforeArchive = [this, &output](const std::string& line) {
        m_report.checkFailed = true;
        output.addLine(line);
        output.addLine(sjisMessage(message::kJavaHelpFinished));
    };
    const std::filesystem::path jar = request.tools.jar;
    if (!isExistingFile(jar)) {
        stopBeforeArchive(sjisMessage(message::kJarNotSet));
        return;
    }
    // jar runs in the project folder: a title naming a folder too would put
    // the archive elsewhere.
    const std::string& title = project.settings().Title;
    // A title such as "docs/manual" gives "docs/manual.jar", which is not a plain name, so the
    // build stops.
    if (!text::isPlainStoredName(title + ".jar")) {
        stopBeforeArchive(titleNotArchiveNameLine(title));
        return;
    }
    output.addLine(sjisMessage(message::kArchiveStarted));
    // The check ran on the Shift_JIS title; only the command gets the UTF-8 form.
    const ToolCommand command = jarCommand(jar, text::sjisToUtf8(title), folder);
    runShown(
        {.arguments = command.arguments, .workingFolder = folder, .output = ChildOutput::Inherit},
        [&output] {
            output.addLine(sjisMessage(message::kArchiveFinished));
            output.addLine(sjisMessage(message::kJavaHelpFinished));
        });
}

void CompileDriver::failCheck(std::string_view message) {
    // This is shared by the checks that end a build before any tool starts.
    m_report.checkFailed = true;
    m_host.showMessage(sjisMessage(message));
}

// Stops the build, before any tool starts, when the compiler would be asked
// for a file whose name it cannot open: one pane line for each.
bool CompileDriver::stopOnUnopenableNames(const std::vector<std::string>& names) {
    std::vector<std::string> unopenable;
    for (const std::string& name : names) {
        // Each name is listed once, in the order first met, even when the .hhp names it both in
        // [FILES] and as the Default topic.
        if (hasBackslashTrailByte(name) &&
            std::find(unopenable.begin(), unopenable.end(), name) == unopenable.end()) {
            unopenable.push_back(name);
        }
    }
    if (unopenable.empty()) {
        return false;
    }
    m_report.checkFailed = true;
    // The pane is cleared so that it holds only these lines.
    m_host.output().clear();
    for (const std::string& name : unopenable) {
        m_host.output().addLine(cannotOpenLine(name));
    }
    return true;
}

void CompileDriver::runCaptured(const ProcessLaunch& launch, AfterTool after) {
    m_host.output().clear();
    // m_running is set before the start; each failing path below clears it again.
    m_running = true;
    try {
        m_tool.emplace(launch);
    } catch (const text::FileError& failure) {
        // On a failed start the links made for the compiler are removed and the after step is
        // never stored, so no deploy copy runs.
        m_running = false;
        m_compilerLinks.reset();
        m_report.startError = failure.what();
        return;
    }
    m_host.output().addLine(sjisMessage(message::kStarted));
    m_capturing = true;
    m_output.clear();
    // m_shownBytes starts from zero, so the first poll shows the new tool's output from the
    // beginning.
    m_shownBytes = 0;
    m_afterTool = std::move(after);
}

void CompileDriver::runShown(const ProcessLaunch& launch, AfterTool after) {
    m_running = true;
    m_capturing = false;
    // Unlike runCaptured, the after step is stored before the start, so that finishTool can run it
    // when the start fails.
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
    // -1 means there is nothing to wait on: either no tool runs or its output is not captured.
    return m_tool && m_capturing ? m_tool->outputDescriptor() : -1;
}

void CompileDriver::drainOutput() {
    if (m_tool && m_capturing) {
        // Each call appends at most kMostReadPerPass (64 << 20 = 67,108,864) bytes to m_output.
        m_tool->readAvailable(m_output, kMostReadPerPass);
    }
}

void CompileDriver::poll() {
    reapRegistration();
    if (!m_tool) {
        return;
    }
    // The size is taken before reading, so outputGrew fires only when this pass added bytes; the
    // host gets the whole buffer.
    const std::size_t shown = m_shownBytes;
    drainOutput();
    if (m_capturing && m_output.size() > shown) {
        m_shownBytes = m_output.size();
        m_host.output().outputGrew(m_output);
    }
    // A running tool is left for the next poll.
    if (!m_tool->hasEnded()) {
        return;
    }
    if (m_capturing) {
        // One more read picks up what the tool wrote between the last read and its exit.
        drainOutput();
        m_host.output().outputEnded(m_output);
    }
    // The status must be taken before reset destroys the process object.
    m_report.toolStatus = m_tool->exitStatus();
    m_tool.reset();
    finishTool();
}

void CompileDriver::finishTool() {
    m_running = false;
    m_capturing = false;
    // The links go as soon as the compiler has ended, before the after step runs.
    m_compilerLinks.reset();
    // Because exchange empties m_afterTool before the call, each step runs only once.
    const AfterTool after = std::exchange(m_afterTool, {});
    if (after) {
        after();
    }
}

void CompileDriver::waitForActivity(std::chrono::milliseconds timeout) {
    // With no tool running this returns at once, without waiting.
    if (m_tool) {
        m_tool->waitForActivity(timeout);
    }
}

void CompileDriver::startRegistration(const ProcessLaunch& launch) {
    try {
        // The registration is detached and never waited for; m_registration keeps the object so
        // that hasEnded can collect it later.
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
        // hasEnded is called only for its effect of collecting an ended child; its result is
        // ignored.
        m_registration->hasEnded();
    }
    ChildProcess::reapDetached();
}

void CompileDriver::waitForUnwaitedTools() {
    // Checks every 50 ms until the registration ends; returns at once when there is none.
    while (m_registration && !m_registration->hasEnded()) {
        m_registration->waitForActivity(std::chrono::milliseconds(50));
    }
}

}  // namespace corvinel::build
