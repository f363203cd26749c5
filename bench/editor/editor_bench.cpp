// editor-bench PROJECT.cprj OPENS
//
// The editor workspace on a generated project, shown offscreen with the real
// engine. The project's first topic gets a 50 KiB Japanese body (paragraphs,
// lists and tables) before the workspace starts.
//   first_open_ms        the first topic opened after the engine was started
//                        on a blank page (as the window does when idle after
//                        a project opens), until the edit pane is ready
//   later_open_ms        the next topic, until the edit pane is ready
//   open_50k_ms          opening that topic until the edit pane is ready
//   switch_ms            edit -> source -> edit on it (the edit pane reloaded)
//   key_to_frame_*_ms    a key pressed in the edit pane until the engine
//                        starts the frame that shows it (the page notes the
//                        time of the first animation frame after the input;
//                        both clocks are the system clock), median and worst
//                        of 30 keys typed at the end of the 50 KiB body
//   rss_*_mib            memory of this process and the engine's processes
//                        after the first tenth of OPENS topics spread through
//                        the project have been opened one after another, and
//                        after all of them
//   tag_to_frame_*_ms    a tag command (bold, on and off) on a selection of
//                        the 50 KiB body until the frame that shows it
//   replace_all_*_ms     replacing 1,000 matches in a 50 KiB body from the
//                        caret at its start, in the source and the edit pane
//   link_dialog_ms       the link dialog on the whole project, until shown
//   temp_pages_left      temporary pages in the project folder at the end
// Prints "name value" lines for editor.sh.
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/app_settings.h"
#include "core/project.h"
#include "editor/ui/editor_workspace.h"
#include "editor/ui/source_pane.h"
#include "editor/ui/tag_dialogs.h"
#include "editor/ui/web_browser.h"
#include "text/sjis.h"

namespace {

using namespace corvinel;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr std::size_t kBigBodyBytes = 50 * 1024;
constexpr int kKeys = 30;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double epochMs() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void print(const char* name, double value) {
    std::printf("%s %.1f\n", name, value);
    std::fflush(stdout);
}

// About 50 KiB of the markup authors write, as Shift_JIS lines.
std::string bigBody() {
    const std::string paragraph = text::utf8ToSjisOrKeep(
        "<p>ヘルプの本文です。<b>太字</b>や<a href=\"#top\">リンク</a>を含む段落が続きます。"
        "表や箇条書きもあります。</p>\r\n");
    const std::string list =
        text::utf8ToSjisOrKeep("<ul>\r\n<li>項目その一</li>\r\n<li>項目その二</li>\r\n</ul>\r\n");
    const std::string table = text::utf8ToSjisOrKeep(
        "<table border=\"1\"><tr><td>名前</td><td>説明</td></tr>"
        "<tr><td>値</td><td>既定は空</td></tr></table>\r\n");
    std::string body;
    for (int i = 0; body.size() < kBigBodyBytes; ++i) {
        body += i % 7 == 3 ? list : i % 11 == 5 ? table : paragraph;
    }
    return body;
}

// Resident memory of a process in KiB (0 when it is gone).
long residentKib(const std::string& pid) {
    std::ifstream status("/proc/" + pid + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmRSS:")) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

// The parent of a process ("" when it is gone); the name in stat is in
// parentheses and may hold spaces.
std::string parentOf(const std::string& pid) {
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t nameEnd = line.rfind(')');
    if (nameEnd == std::string::npos) {
        return {};
    }
    std::istringstream rest(line.substr(nameEnd + 1));
    std::string state;
    std::string parent;
    rest >> state >> parent;
    return parent;
}

// This process and every process below it (the engine's helpers).
double residentMib() {
    const std::string self = std::to_string(QCoreApplication::applicationPid());
    long total = residentKib(self);
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string pid = entry.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos || pid == self) {
            continue;
        }
        for (std::string up = parentOf(pid); !up.empty() && up != "0" && up != "1";
             up = parentOf(up)) {
            if (up == self) {
                total += residentKib(pid);
                break;
            }
        }
    }
    return static_cast<double>(total) / 1024.0;
}

// The page records, for each input, when the engine starts the next frame.
const QString kFrameProbe = QStringLiteral(R"(
window.__frames = [];
document.addEventListener('input', () => requestAnimationFrame(
    () => window.__frames.push(performance.timeOrigin + performance.now())));
)");

QVariant evaluate(QWebEnginePage& page, const QString& script) {
    QVariant answer;
    bool answered = false;
    page.runJavaScript(script, [&](const QVariant& value) {
        answer = value;
        answered = true;
    });
    const auto start = Clock::now();
    while (!answered && msSince(start) < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return answer;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// 1,000 lines with one match each, about 50 KiB.
std::string replaceBody() {
    const std::string line =
        text::utf8ToSjisOrKeep("<p>本文の一行に置換語がひとつあります。</p>\r\n");
    std::string body;
    for (int i = 0; i < 1000; ++i) {
        body += line;
    }
    return body;
}

const editor::ui::SearchRequest kReplaced{QStringLiteral("置換語"), false, false, true};
const QString kReplacement = QStringLiteral("言葉");

// The page records, for each change of the document, when the engine starts the next frame.
const QString kChangeProbe = QStringLiteral(R"(
window.__changes = [];
new MutationObserver(() => requestAnimationFrame(
    () => window.__changes.push(performance.timeOrigin + performance.now())))
    .observe(document.body, {subtree: true, childList: true, attributes: true,
                             characterData: true});
)");

// The frame that follows the command's change of the document.
double commandToFrame(editor::ui::WebBrowser& edit, int index) {
    const double sent = epochMs();
    edit.execCommand(QStringLiteral("Bold"));
    const QString frames =
        QStringLiteral("window.__changes.length > %1 ? window.__changes[%1] : 0");
    for (const auto wait = Clock::now(); msSince(wait) < 2000;) {
        if (const double frame = evaluate(*edit.page(), frames.arg(index)).toDouble()) {
            return frame - sent;
        }
    }
    throw std::runtime_error("a tag command never reached the screen");
}

void measureTagCommands(editor::ui::WebBrowser& edit) {
    evaluate(*edit.page(), kChangeProbe);
    if (!edit.find(QStringLiteral("太字"), false, false, false)) {  // up from the typed keys
        throw std::runtime_error("no text to format");
    }
    std::vector<double> latencies;
    for (int i = 0; i < kKeys; ++i) {
        latencies.push_back(commandToFrame(edit, i));
    }
    print("tag_to_frame_median_ms", median(latencies));
    print("tag_to_frame_worst_ms", *std::max_element(latencies.begin(), latencies.end()));
}

void measureReplaceAll(core::Project& project, editor::ui::EditorWorkspace& workspace,
                       core::TreeNode& node) {
    project.tree().updateItem(
        node, [](core::TTopicItem& item) { item.Body = text::SjisText(replaceBody()); });
    workspace.openNode(&node);
    workspace.setCurrentIndex(editor::ui::EditorWorkspace::SourceTab);
    editor::ui::SourcePane& source = workspace.sourcePane();
    source.setCursorPosition(0, 0);
    auto start = Clock::now();
    const int replaced = source.replaceMatches(kReplaced, kReplacement, true, false);
    print("replace_all_source_ms", msSince(start));
    source.undo();
    workspace.setCurrentIndex(editor::ui::EditorWorkspace::EditTab);
    editor::ui::WebBrowser& edit = workspace.editBrowser();
    evaluate(*edit.page(), QStringLiteral("getSelection().collapse(document.body.firstChild, 0);"));
    start = Clock::now();
    edit.replaceAll(kReplaced.text, kReplacement, true, false, false);
    print("replace_all_edit_ms", msSince(start));
    const int left = static_cast<int>(edit.bodyHtml().count(kReplaced.text));
    if (replaced != 1000 || left != 0) {
        throw std::runtime_error("replace-all left matches: " + std::to_string(replaced) + " " +
                                 std::to_string(left));
    }
}

void measureLinkDialog(core::Project& project, QWidget& parent) {
    const auto start = Clock::now();
    editor::ui::LinkDialog dialog(project.tree(), project.folder(), core::ui::PathChooser(),
                                  &parent);
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog)) {
        throw std::runtime_error("the link dialog never showed");
    }
    print("link_dialog_ms", msSince(start));
}

std::vector<core::TreeNode*> topicsOf(core::Project& project) {
    std::vector<core::TreeNode*> topics;
    project.tree().forEach([&](const core::TreeNode& node) {
        if (node.item().isTopic()) {
            topics.push_back(const_cast<core::TreeNode*>(&node));
        }
    });
    return topics;
}

int run(const fs::path& projectFile, int opens) {
    core::Project project;
    project.open(projectFile);
    std::vector<core::TreeNode*> topics = topicsOf(project);
    if (topics.empty()) {
        throw std::runtime_error("the project has no topic");
    }
    core::TreeNode& big = *topics.front();
    project.tree().updateItem(
        big, [](core::TTopicItem& item) { item.Body = corvinel::text::SjisText(bigBody()); });
    project.save();

    core::AppSettings settings;
    QWidget panel;
    panel.resize(1000, 700);
    auto* workspace = new editor::ui::EditorWorkspace(project, settings, panel);
    (new QVBoxLayout(&panel))->addWidget(workspace);
    QObject::connect(workspace, &editor::ui::EditorWorkspace::failed, [](const QString& message) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    });

    // As the window does once a project has opened: the engine starts while idle.
    bool prepared = false;
    const QMetaObject::Connection preparing =
        QObject::connect(&workspace->editBrowser(), &editor::ui::WebBrowser::documentComplete,
                         [&prepared] { prepared = true; });
    workspace->prepare();
    if (!QTest::qWaitFor([&prepared] { return prepared; }, 10000)) {
        throw std::runtime_error("the engine did not start");
    }
    QObject::disconnect(preparing);
    panel.show();
    QApplication::setActiveWindow(&panel);
    if (!QTest::qWaitForWindowActive(&panel)) {
        throw std::runtime_error("the workspace's window did not become active");
    }

    auto start = Clock::now();
    workspace->openNode(topics.back());
    print("first_open_ms", msSince(start));
    start = Clock::now();
    workspace->openNode(topics[topics.size() / 2]);
    print("later_open_ms", msSince(start));

    start = Clock::now();
    workspace->openNode(&big);
    print("open_50k_ms", msSince(start));

    start = Clock::now();
    workspace->setCurrentIndex(editor::ui::EditorWorkspace::SourceTab);
    workspace->setCurrentIndex(editor::ui::EditorWorkspace::EditTab);
    print("switch_ms", msSince(start));

    editor::ui::WebBrowser& edit = workspace->editBrowser();
    evaluate(*edit.page(), kFrameProbe);
    evaluate(*edit.page(),
             QStringLiteral("document.body.focus(); getSelection().collapse(document.body, "
                            "document.body.childNodes.length);"));
    QWidget* keys = edit.focusProxy();
    std::vector<double> latencies;
    for (int i = 0; i < kKeys; ++i) {
        const double sent = epochMs();
        QTest::keyClick(keys, static_cast<char>('a' + i % 26));
        const QString frames =
            QStringLiteral("window.__frames.length > %1 ? window.__frames[%1] : 0");
        double frame = 0;
        for (const auto wait = Clock::now(); frame == 0 && msSince(wait) < 2000;) {
            frame = evaluate(*edit.page(), frames.arg(i)).toDouble();
        }
        if (frame == 0) {
            throw std::runtime_error("a typed key never reached the page");
        }
        latencies.push_back(frame - sent);
    }
    print("key_to_frame_median_ms", median(latencies));
    print("key_to_frame_worst_ms", *std::max_element(latencies.begin(), latencies.end()));
    measureTagCommands(edit);
    measureLinkDialog(project, panel);
    measureReplaceAll(project, *workspace, *topics[topics.size() / 2]);
    project.setModified(false);

    const std::size_t step =
        std::max<std::size_t>(1, topics.size() / static_cast<std::size_t>(opens));
    int opened = 0;
    for (std::size_t i = 0; i < topics.size() && opened < opens; i += step, ++opened) {
        workspace->openNode(topics[i]);
        if (opened + 1 == std::max(1, opens / 10)) {
            print("rss_after_first_tenth_mib", residentMib());
        }
    }
    print("opened_topics", opened);
    print("rss_at_end_mib", residentMib());
    workspace->reset();
    int tempPages = 0;
    for (const auto& entry : fs::directory_iterator(projectFile.parent_path())) {
        tempPages += entry.path().filename().string().starts_with("tmp") ? 1 : 0;
    }
    print("temp_pages_left", tempPages);
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: editor-bench PROJECT.cprj OPENS\n");
        return 2;
    }
    try {
        return run(argv[1], std::stoi(argv[2]));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "editor-bench: %s\n", error.what());
        return 1;
    }
}
