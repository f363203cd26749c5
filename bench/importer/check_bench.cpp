// check-bench PROJECT.cprj RUNS: opens the project once, then checks it RUNS
// times and prints the best time and the number of problems found.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>

#include "checker/project_check.h"
#include "core/project.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: check-bench PROJECT.cprj RUNS\n");
        return 2;
    }
    try {
        corvinel::core::Project project;
        project.open(argv[1]);
        const long runs = std::strtol(argv[2], nullptr, 10);
        double best = 1e9;
        double bestCpu = 1e9;  // the processor's time: a busy machine stretches only the other
        std::size_t found = 0;
        for (long run = 0; run < runs; ++run) {
            const auto start = std::chrono::steady_clock::now();
            const std::clock_t cpuStart = std::clock();
            found = corvinel::checker::checkProject(project.folder(), project.tree(),
                                                    project.settings())
                        .size();
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            best = std::min(best, took.count());
            bestCpu =
                std::min(bestCpu, static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC);
        }
        std::printf("check %.4f s (processor %.4f s), %zu topics, %zu problems\n", best, bestCpu,
                    project.tree().size(), found);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "check-bench: %s\n", error.what());
        return 1;
    }
}
