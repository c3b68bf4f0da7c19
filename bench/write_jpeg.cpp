// Writes one benchmark picture: write_jpeg FILE WIDTH HEIGHT SEED. The two
// pictures of a pair take seeds 1 and 2, so that they differ everywhere.

#include "bench/jpeg_writer.h"

#include <QString>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fputs("usage: write_jpeg FILE WIDTH HEIGHT SEED\n", stderr);
        return 2;
    }
    const int width = std::atoi(argv[2]), height = std::atoi(argv[3]), seed = std::atoi(argv[4]);
    if (width < 1 || height < 1 || width > 65500 || height > 65500) {
        std::fputs("write_jpeg: sides must lie in 1..65500\n", stderr);
        return 2;
    }
    if (!blinkbench::writeJpeg(QString::fromLocal8Bit(argv[1]), width, height, seed)) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
