// help-viewer-bench HELP.chm STEPS
//
// open: from the help entry's displayTopic() on the file until its first page
// has loaded in the window (the file opened and checked, contents and index
// read, the pane's engine started for the window); then once more after all
// windows closed (the engine already running, as in the program after its
// first help call).
// step: STEPS contents items one after the other, each from the click until
// its page has loaded.
// search: the first full-text search (the index of every page built, then
// searched) and a second search.
//
// Prints "name value" lines (milliseconds) for help_viewer.sh.
#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QListWidget>
#include <QTimer>
#include <QTreeView>
#include <QWebEngineView>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/user_prompts.h"
#include "help/help_address.h"
#include "help/ui/help_models.h"
#include "help/ui/help_scheme.h"
#include "help/ui/help_viewer_window.h"
#include "help/ui/help_viewers.h"

namespace {

using namespace corvinel::help::ui;

void print(const char* name, double value) {
    std::printf("%s %.1f\n", name, value);
    std::fflush(stdout);
}

// Waits in the event loop, as the program runs, for the window's next
// finished load; false after 30 s.
bool loaded(HelpViewerWindow& window) {
    QEventLoop loop;
    bool done = false;
    QObject::connect(&window.pageView(), &QWebEngineView::loadFinished, &loop, [&](bool) {
        done = true;
        loop.quit();
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    return done;
}

double openToFirstPage(HelpViewers& viewers, const std::string& chm) {
    QElapsedTimer timer;
    timer.start();
    viewers.displayTopic(chm);
    HelpViewerWindow* window = viewers.windowOf(chm);
    if (window == nullptr || !loaded(*window)) {
        std::fprintf(stderr, "help-viewer-bench: the first page did not load\n");
        std::exit(1);
    }
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Contents items in tree order that each lead to another page than the one
// before, as many as count.
std::vector<QModelIndex> pageSteps(const HelpViewerWindow& window, QAbstractItemModel& model,
                                   std::size_t count) {
    const corvinel::help::CompiledHelp& help = window.help();
    std::optional<std::size_t> previous =
        help.findFile(helpFilePath(window.pageView().url()).value_or(std::string()));
    std::vector<QModelIndex> steps;
    std::vector<QModelIndex> pending{QModelIndex()};
    while (!pending.empty() && steps.size() < count) {
        const QModelIndex parent = pending.back();
        pending.pop_back();
        for (int row = model.rowCount(parent); row-- > 0;) {
            pending.push_back(model.index(row, 0, parent));
        }
        if (!parent.isValid()) {
            continue;
        }
        const std::string& local = help.contents().items()[ContentsModel::itemOf(parent)].local;
        const auto page = help.findFile(corvinel::help::splitPageReference(local).page);
        if (page && page != previous) {
            steps.push_back(parent);
            previous = page;
        }
    }
    return steps;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: help-viewer-bench HELP.chm STEPS\n");
        return 2;
    }
    registerHelpScheme();
    QApplication application(argc, argv);
    const std::string chm = argv[1];
    QWidget messageParent;
    corvinel::core::ui::DialogPrompts prompts(messageParent);
    HelpViewers viewers(prompts);

    print("open_cold_ms", openToFirstPage(viewers, chm));
    viewers.closeAll();
    print("open_warm_ms", openToFirstPage(viewers, chm));
    HelpViewerWindow& window = *viewers.windowOf(chm);

    auto* contents = window.findChild<QTreeView*>(QStringLiteral("HelpContents"));
    std::vector<double> steps;
    for (const QModelIndex& item :
         pageSteps(window, *contents->model(), static_cast<std::size_t>(std::atoi(argv[2])))) {
        QElapsedTimer timer;
        timer.start();
        emit contents->clicked(item);
        if (loaded(window)) {
            steps.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        }
    }
    std::sort(steps.begin(), steps.end());
    if (!steps.empty()) {
        print("step_median_ms", steps[steps.size() / 2]);
        print("step_worst_ms", steps.back());
    }

    QElapsedTimer timer;
    timer.start();
    window.search(QStringLiteral("トピック"));
    print("search_first_ms", static_cast<double>(timer.nsecsElapsed()) / 1e6);
    timer.restart();
    window.search(QStringLiteral("ソフトウェア 表示"));
    print("search_again_ms", static_cast<double>(timer.nsecsElapsed()) / 1e6);
    print("search_hits", window.findChild<QListWidget*>(QStringLiteral("SearchResults"))->count());
    return 0;
}
