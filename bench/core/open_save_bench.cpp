// open-save-bench PROJECT.cprj [ROUNDS]: times opening and saving an
// unchanged project and reports the peak memory of the process.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "core/project.h"

namespace {

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: open-save-bench PROJECT.cprj [ROUNDS]\n");
        return 2;
    }
    // ROUNDS defaults to 5; a count of 0 or less runs no round, so the bests stay at 1e9 and nodes
    // at 0.
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    double bestOpen = 1e9;
    double bestSave = 1e9;
    std::size_t nodes = 0;
    // Each round opens a fresh project and saves it unchanged; only the fastest open and the
    // fastest save over all rounds are kept.
    for (int round = 0; round < rounds; ++round) {
        corvinel::core::Project project;
        auto start = std::chrono::steady_clock::now();
        project.open(argv[1]);
        bestOpen = std::min(bestOpen, secondsSince(start));
        start = std::chrono::steady_clock::now();
        project.save();
        bestSave = std::min(bestSave, secondsSince(start));
        nodes = project.tree().size();
    }
    // ru_maxrss is the peak resident size of the whole process across every round, given in KiB on
    // Linux.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("nodes %zu\nopen %.4f s\nsave %.4f s\npeak %ld KiB\n", nodes, bestOpen, bestSave,
                usage.ru_maxrss);
    return 0;
}
