// The floor of reading a folder (bench/bare_folder_read.h), for bench/startup.sh:
// prints the median of ROUNDS reads of FOLDER in milliseconds.
//
//   bare_folder_read FOLDER [ROUNDS]

#include "bench/bare_folder_read.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER [ROUNDS]\n", argv[0]);
        return 2;
    }
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;
    std::vector<double> ms;
    std::size_t entries = 0;
    for (int i = 0; i < rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const benchsupport::BareEntries found = benchsupport::bareFolderRead(argv[1]);
        const auto end = std::chrono::steady_clock::now();
        entries = found.files.size() + found.folders.size();
        ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
    std::printf("%.3f %zu\n", ms[ms.size() / 2], entries);
    return 0;
}
