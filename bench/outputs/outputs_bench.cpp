// outputs-bench PROJECT.cprj [ROUNDS]: times the page export into the
// project folder, the three format writers without their export, and the
// previous/next navigation of every page (also for a tree of headers only).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "core/project.h"
#include "outputs/help2_collection.h"
#include "outputs/html_help_project.h"
#include "outputs/javahelp_set.h"
#include "outputs/page_export.h"
#include "pages/navigation.h"
#include "pages/page_name.h"

namespace {

using namespace corvinel;

double bestOf(int rounds, const std::function<void()>& run,
              const std::function<void()>& prepare = {}) {
    double best = 1e9;
    for (int round = 0; round < rounds; ++round) {
        if (prepare) {
            prepare();
        }
        const auto start = std::chrono::steady_clock::now();
        run();
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// Every page gone and the disk quiet, so each export writes new files as
// the cp -r it is compared with does. (Overwriting pages already on disk is
// far slower on a file system mounted with "discard", for cp as for us.)
void removePages(const outputs::OutputProject& project) {
    project.tree.forEach([&](const core::TreeNode& node) {
        std::error_code ignored;
        std::filesystem::remove(project.folder / pages::pageNameOf(node.item().FileName), ignored);
    });
    ::sync();
}

// The writers' files gone too, for the same reason.
void removeFormatFiles(const outputs::OutputProject& project) {
    for (const char* name : {"Bench.hhc", "Bench.hhk", "Bench.hhp", "Bench.h", "Bench.HxC",
                             "Bench.HxT", "Bench.HxK", "NamedURLIndex.HxK", "Bench.HxF",
                             "BenchJHS.hs", "BenchJMap.jhm", "BenchJToc.xml", "BenchJIndex.xml"}) {
        std::error_code ignored;
        std::filesystem::remove(project.folder / name, ignored);
    }
    ::sync();
}

// A chain of nested headers and one of sibling headers: no node is a target,
// so a walk from every node to the next target would cross the whole tree.
void headerTrees(std::size_t nodes, core::ContentTree& nested, core::ContentTree& flat) {
    core::TreeNode* parent = nullptr;
    for (std::size_t i = 0; i < nodes; ++i) {
        parent = &nested.appendChild(parent, core::TTopicItem{});
        flat.appendChild(nullptr, core::TTopicItem{});
    }
}

void reportNavigation(std::size_t nodes, int rounds) {
    core::ContentTree nested;
    core::ContentTree flat;
    headerTrees(nodes, nested, flat);
    const double nestedTime = bestOf(rounds, [&] { pages::navigateTree(nested, false); });
    const double flatTime = bestOf(rounds, [&] { pages::navigateTree(flat, false); });
    std::printf("navigation headers-only %zu nested %.5f s flat %.5f s\n", nodes, nestedTime,
                flatTime);
}

// What walking from every page would cost where targets are sparse: quadratic.
void reportWalkFromEveryPage(std::size_t nodes) {
    core::ContentTree nested;
    core::ContentTree flat;
    headerTrees(nodes, nested, flat);
    const double walked = bestOf(1, [&] {
        flat.forEach(
            [&](const core::TreeNode& node) { pages::navigationTargetsOf(flat, node, false); });
    });
    std::printf("navigation headers-only %zu flat, walking from every page %.4f s\n", nodes,
                walked);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: outputs-bench PROJECT.cprj [ROUNDS]\n");
        return 2;
    }
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    core::Project project;
    project.open(argv[1]);
    const auto output = outputs::OutputProject::of(project, false, pages::systemLongDate());

    const double exportTime = bestOf(
        rounds, [&] { outputs::exportPages(output.folder, output); }, [&] { removePages(output); });
    const auto fresh = [&] { removeFormatFiles(output); };
    const double htmlHelp = bestOf(
        rounds, [&] { outputs::writeHtmlHelpFiles(output.folder, output); }, fresh);
    const double help2 = bestOf(
        rounds, [&] { outputs::writeHelp2Files(output.folder, output); }, fresh);
    const double javaHelp = bestOf(
        rounds, [&] { outputs::writeJavaHelpFiles(output.folder, output); }, fresh);
    const double navigationTime = bestOf(rounds, [&] { pages::navigateTree(output.tree, false); });
    std::printf(
        "nodes %zu\nexport %.4f s\nwriters %.4f s (HTML Help %.4f, Help 2 %.4f, JavaHelp %.4f)\n"
        "navigation %.5f s\n",
        output.tree.size(), exportTime, htmlHelp + help2 + javaHelp, htmlHelp, help2, javaHelp,
        navigationTime);
    for (const std::size_t nodes : {output.tree.size(), 4 * output.tree.size()}) {
        reportNavigation(nodes, rounds);
    }
    reportWalkFromEveryPage(output.tree.size());
    return 0;
}
