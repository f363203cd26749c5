// tree-ops-bench: deleting and moving a branch of k nodes costs O(k), not
// O(n·k). Builds generated projects of n nodes, then times moving and
// deleting branches of several sizes in each.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/core/project_generator.h"
#include "core/topic_operations.h"
#include "core/tree_moves.h"

namespace {

using namespace corvinel;

double millisecondsOf(auto&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

std::size_t branchSize(const core::TreeNode& node) {
    std::size_t size = 1;
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        size += branchSize(*node.child(i));
    }
    return size;
}

// The node from the middle of the tree on whose branch is largest without
// exceeding k nodes.
core::TreeNode* branchOfSize(const core::ContentTree& tree, std::size_t k) {
    const auto nodes = tree.inTreeOrder();
    core::TreeNode* best = nullptr;
    std::size_t bestSize = 0;
    for (std::size_t i = nodes.size() / 2; i < nodes.size() && bestSize < k; ++i) {
        const std::size_t size = branchSize(*nodes[i]);
        if (size <= k && size > bestSize) {
            best = nodes[i];
            bestSize = size;
        }
    }
    return best;
}

void measure(std::size_t nodes, const std::filesystem::path& work) {
    const auto folder = work / std::to_string(nodes);
    const auto file = bench::generateProject(folder, nodes);
    for (const std::size_t k : {5u, 20u, 100u}) {
        core::Project project;
        project.open(file);
        core::ContentTree& tree = project.tree();
        core::TreeNode* branch = branchOfSize(tree, k);
        const std::size_t before = tree.size();
        const double move = millisecondsOf([&] {
                                for (int i = 0; i < 100; ++i) {
                                    core::moveBranch(tree, *branch, *tree.firstRoot());
                                    core::moveBranch(tree, *branch, *tree.lastRoot());
                                }
                            }) *
                            1000 / 200;
        const double remove = millisecondsOf([&] { core::deleteBranch(project, *branch); });
        project.save();  // as the delete command does, so the next round opens cleanly
        std::printf("n=%6zu  branch=%4zu  move %.2f us  delete %.3f ms\n", nodes,
                    before - tree.size(), move, remove);
    }
}

}  // namespace

int main() {
    const auto work = std::filesystem::temp_directory_path() / "corvinel-tree-ops-bench";
    std::filesystem::remove_all(work);
    for (const std::size_t nodes : {10000u, 40000u}) {
        measure(nodes, work);
    }
    std::filesystem::remove_all(work);
    return 0;
}
