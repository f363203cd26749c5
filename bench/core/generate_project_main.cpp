// generate-project FOLDER NODES: writes a synthetic project for benchmarks.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "bench/core/project_generator.h"

// Generates a benchmark project from the folder and node count given, and prints the path of its
// project file; exits 2 on a wrong argument count and 1 on any thrown error.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: generate-project FOLDER NODES\n");
        return 2;
    }
    try {
        const auto file =
            corvinel::bench::generateProject(argv[1], std::strtoul(argv[2], nullptr, 10));
        std::printf("%s\n", file.c_str());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "generate-project: %s\n", error.what());
        return 1;
    }
}
