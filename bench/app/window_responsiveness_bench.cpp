// window-responsiveness-bench build|tree PROJECT.cprj
//
// build: an HTML Help build (HelpType 0) of the project through the window's
// BuildRunner, the real chmcmd as WorkShop, with the window's host (save,
// writeFormatFiles with the application settings, the Output pane in a
// shown QListWidget). start() saves and writes the format's files off the
// event loop, as the window does, waiting for them in a local loop; its time
// is reported on its own, split into save and writers. From the call to
// start() until finished() a 10 ms precise timer measures how late the event
// loop answers: each tick's lateness is the time since the previous tick
// less 10 ms.
//
// tree: a shown QTreeView over ContentTreeModel with the tree pictures, set
// up as the window's content tree. Times expandAll() until painted, a
// scroll from top to bottom a page at a time (each step painted), and the
// selection of 100 nodes spread through the tree (each scrolled to and
// painted).
//
// Prints "name value" lines (milliseconds) for window_responsiveness.sh.
#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "compile/compile_driver.h"
#include "compile/ui/build_runner.h"
#include "compile/ui/format_files_off_the_loop.h"
#include "compile/ui/output_list.h"
#include "core/app_settings.h"
#include "core/project.h"
#include "core/ui/content_tree_model.h"
#include "core/ui/off_the_loop.h"
#include "core/ui/tree_pictures.h"
#include "outputs/format_files.h"

namespace {

using namespace corvinel;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void print(const char* name, double value) {
    std::printf("%s %.1f\n", name, value);
}

// The q-th quantile (0..1) of the values, the nearest-rank way.
double quantile(std::vector<double> values, double q) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    auto rank = static_cast<std::size_t>(q * static_cast<double>(values.size()) + 0.999999);
    rank = std::clamp<std::size_t>(rank, 1, values.size());
    return values[rank - 1];
}

// The main window's part of a build, timing its save and its writers.
class WindowHost final : public compile::CompileHost {
  public:
    WindowHost(core::Project& project, QListWidget& list) : m_project(project), m_output(list) {}

    void saveProject() override {
        const auto start = Clock::now();
        core::ui::saveOffTheLoop(m_project);
        saveMs += msSince(start);
    }
    outputs::FormatFiles writeFormatFiles(std::int32_t helpType) override {
        const auto start = Clock::now();
        auto files = compile::ui::writeFormatFilesOffTheLoop(helpType, m_project, m_settings);
        writersMs += msSince(start);
        return files;
    }
    void showMessage(std::string_view text) override {
        std::fprintf(stderr, "message: %.*s\n", static_cast<int>(text.size()), text.data());
    }
    compile::OutputSink& output() override { return m_output; }

    double saveMs = 0.0;
    double writersMs = 0.0;

  private:
    core::Project& m_project;
    core::AppSettings m_settings;
    compile::ui::OutputList m_output;
};

int benchBuild(const std::filesystem::path& projectFile) {
    const QString chmcmd = QStandardPaths::findExecutable(QStringLiteral("chmcmd"));
    if (chmcmd.isEmpty()) {
        std::fprintf(stderr, "chmcmd not found\n");
        return 1;
    }
    core::Project project;
    project.open(projectFile);
    QListWidget list;
    list.resize(800, 200);
    list.show();
    QApplication::processEvents();

    WindowHost host(project, list);
    compile::ui::BuildRunner runner(host);
    compile::CompileRequest request;
    request.helpType = 0;
    request.tools.WorkShop = chmcmd.toStdString();
    request.programFolder = CORVINEL_PROGRAM_FOLDER;

    std::vector<double> lateness;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(10);
    Clock::time_point lastTick;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const auto now = Clock::now();
        lateness.push_back(std::max(
            0.0, std::chrono::duration<double, std::milli>(now - lastTick).count() - 10.0));
        lastTick = now;
    });
    bool done = false;
    QObject::connect(&runner, &compile::ui::BuildRunner::finished, [&] {
        done = true;
        QApplication::quit();
    });

    const auto started = Clock::now();
    lastTick = started;
    ticker.start();
    if (!runner.start(project, request)) {
        std::fprintf(stderr, "the build did not start\n");
        return 1;
    }
    const double startMs = msSince(started);
    if (runner.running()) {
        QApplication::exec();
    }
    ticker.stop();
    const double totalMs = msSince(started);
    const auto& report = runner.report();
    if (!done && runner.running()) {
        std::fprintf(stderr, "the build never finished\n");
        return 1;
    }
    // A failing chmcmd still ran the loop; the figures count, the tail of its
    // output goes to standard error and the exit status says it.
    const bool failed = report.toolStatus != std::optional<int>(0) || report.resultMissing;
    if (failed) {
        std::fprintf(stderr, "chmcmd failed (status %d, result %s); its last lines:\n",
                     report.toolStatus.value_or(-1), report.resultMissing ? "missing" : "made");
        for (int row = std::max(0, list.count() - 10); row < list.count(); ++row) {
            std::fprintf(stderr, "  %s\n", list.item(row)->text().toLocal8Bit().constData());
        }
    }
    print("build_start_ms", startMs);
    print("build_start_save_ms", host.saveMs);
    print("build_start_writers_ms", host.writersMs);
    print("build_total_ms", totalMs);
    print("build_ticks", static_cast<double>(lateness.size()));
    print("build_late_worst_ms", quantile(lateness, 1.0));
    print("build_late_p99_ms", quantile(lateness, 0.99));
    print("build_output_lines", static_cast<double>(list.count()));
    return failed ? 3 : 0;
}

// Every index of the model in display order (depth first).
void collect(const QAbstractItemModel& model, const QModelIndex& parent,
             std::vector<QModelIndex>& into) {
    const int rows = model.rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex child = model.index(row, 0, parent);
        into.push_back(child);
        collect(model, child, into);
    }
}

void paint(QTreeView& view) {
    view.viewport()->repaint();
    QApplication::processEvents();
}

int benchTree(const std::filesystem::path& projectFile) {
    core::Project project;
    project.open(projectFile);
    core::ui::ContentTreeModel model(project.tree());
    QTreeView view;
    view.setHeaderHidden(true);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    model.setPictures(core::ui::treePicture);
    view.setModel(&model);
    view.resize(300, 700);
    view.show();
    paint(view);

    auto start = Clock::now();
    view.expandAll();
    paint(view);
    print("tree_expand_all_ms", msSince(start));

    QScrollBar& bar = *view.verticalScrollBar();
    std::vector<double> steps;
    start = Clock::now();
    for (int value = bar.minimum(); value < bar.maximum();) {
        value = std::min(value + bar.pageStep(), bar.maximum());
        const auto step = Clock::now();
        bar.setValue(value);
        paint(view);
        steps.push_back(msSince(step));
    }
    print("tree_scroll_total_ms", msSince(start));
    print("tree_scroll_pages", static_cast<double>(steps.size()));
    print("tree_scroll_step_worst_ms", quantile(steps, 1.0));
    print("tree_scroll_step_median_ms", quantile(steps, 0.5));

    std::vector<QModelIndex> all;
    collect(model, {}, all);
    std::vector<double> selections;
    constexpr std::size_t kPicks = 100;
    start = Clock::now();
    for (std::size_t pick = 0; pick < kPicks; ++pick) {
        // Spread through the tree, alternating ends so each pick jumps far.
        const std::size_t slot = pick % 2 == 0 ? pick / 2 : kPicks - 1 - pick / 2;
        const QModelIndex& index = all[slot * (all.size() - 1) / (kPicks - 1)];
        const auto one = Clock::now();
        view.setCurrentIndex(index);
        view.scrollTo(index);
        paint(view);
        selections.push_back(msSince(one));
    }
    print("tree_nodes", static_cast<double>(all.size()));
    print("tree_select_100_total_ms", msSince(start));
    print("tree_select_worst_ms", quantile(selections, 1.0));
    print("tree_select_median_ms", quantile(selections, 0.5));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "build") != 0 && std::strcmp(argv[1], "tree") != 0)) {
        std::fprintf(stderr, "usage: window-responsiveness-bench build|tree PROJECT.cprj\n");
        return 2;
    }
    QApplication app(argc, argv);
    try {
        return std::strcmp(argv[1], "build") == 0 ? benchBuild(argv[2]) : benchTree(argv[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "window-responsiveness-bench: %s\n", error.what());
        return 1;
    }
}
