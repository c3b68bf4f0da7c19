// Writes one test picture:
//   write_jpeg FILE WIDTH HEIGHT SEED
//     a textured picture for the benchmarks; the two pictures of a pair take
//     seeds 1 and 2, so that they differ everywhere;
//   write_jpeg --empty-scans FILE WIDTH HEIGHT COMPONENTS SCANS
//     a tiny hostile progressive file, as the fuzzer's seeds.

#include "jpeg_crafted.h"
#include "jpeg_writer.h"

#include <QFile>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int usage() {
    std::fputs("usage: write_jpeg FILE WIDTH HEIGHT SEED\n"
               "       write_jpeg --empty-scans FILE WIDTH HEIGHT COMPONENTS SCANS\n",
               stderr);
    return 2;
}

bool sidesValid(int width, int height) {
    if (width >= 1 && height >= 1 && width <= 65500 && height <= 65500) return true;
    std::fputs("write_jpeg: sides must lie in 1..65500\n", stderr);
    return false;
}

int writeEmptyScans(char** argv) {
    const int width = std::atoi(argv[3]), height = std::atoi(argv[4]);
    const int components = std::atoi(argv[5]), scans = std::atoi(argv[6]);
    if (!sidesValid(width, height)) return 2;
    if (components < 1 || components > 4 || scans < 1 || scans > 100000) {
        std::fputs("write_jpeg: components must lie in 1..4, scans in 1..100000\n", stderr);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[2]));
    const QByteArray bytes = testsupport::progressiveEmptyScans(width, height, components, scans);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        std::perror(argv[2]);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 7 && std::strcmp(argv[1], "--empty-scans") == 0) return writeEmptyScans(argv);
    if (argc != 5) return usage();
    const int width = std::atoi(argv[2]), height = std::atoi(argv[3]), seed = std::atoi(argv[4]);
    if (!sidesValid(width, height)) return 2;
    if (!testsupport::writeTexturedJpeg(QString::fromLocal8Bit(argv[1]), width, height, seed)) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
