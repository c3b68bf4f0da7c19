// The drive box filled from a mount table of 30,000 network mounts (each a
// row) against one of 3,000: read as text, mapped onto rows, put into the real
// box; and the same tables of tmpfs mounts below /srv (a sandbox's plumbing,
// none a row), read and sorted out. Linear time makes the ten times larger
// table cost ten times as much, so the ratios printed are the cost per mount
// of the large table over the small one's.

#include "bench/bench_support.h"
#include "platform/filectrls/drive_combo_box.h"
#include "platform/filectrls/mounted_volumes.h"

#include <QApplication>
#include <QByteArray>
#include <cstdio>

namespace {

constexpr int kMany = 30000;
constexpr int kFew = 3000;

// Mounts below /srv/mounts: network ones are rows, tmpfs ones are not.
QByteArray mountTable(int mounts, const char* kind) {
    QByteArray table = "1 0 254:0 / / rw - ext4 /dev/vda rw\n";
    for (int i = 0; i < mounts; ++i)
        table += QByteArray::number(i + 2) + " 1 0:" + QByteArray::number(i + 100) +
                 " / /srv/mounts/" + QByteArray::number(i) + " rw - " + kind + '\n';
    return table;
}
const char* const network = "nfs4 server:/export rw,vers=4.2";
const char* const plumbing = "tmpfs none rw,size=4k";

void fill(benchmark::State& state, const QByteArray& table) {
    const platform::UserPlaces user = platform::thisUsersPlaces();
    for (auto _ : state) {
        platform::DriveComboBox box;
        box.setVolumes(platform::volumeFactsOf(table, user));
        benchmark::DoNotOptimize(box.count());
    }
}

void DriveBoxManyMounts(benchmark::State& state) {
    static const QByteArray table = mountTable(kMany, network);
    fill(state, table);
}
void DriveBoxFewMounts(benchmark::State& state) {
    static const QByteArray table = mountTable(kFew, network);
    fill(state, table);
}
void DriveBoxManyHidden(benchmark::State& state) {
    static const QByteArray table = mountTable(kMany, plumbing);
    fill(state, table);
}
void DriveBoxFewHidden(benchmark::State& state) {
    static const QByteArray table = mountTable(kFew, plumbing);
    fill(state, table);
}
BENCHMARK(DriveBoxManyMounts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DriveBoxFewMounts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DriveBoxManyHidden)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DriveBoxFewHidden)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    benchsupport::offscreenByDefault();
    benchsupport::Arguments args(argv[0], 5);
    args.add(argc, argv);
    QApplication app(args.count, args.data());
    benchmark::Initialize(&args.count, args.data());
    benchsupport::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    benchsupport::printRatio(
        "drive box from 30,000 mounts / from 3,000 mounts, per mount",
        reporter.ratio("DriveBoxManyMounts", "DriveBoxFewMounts") * kFew / kMany, "1.2");
    benchsupport::printRatio(
        "hidden mounts, 30,000 / 3,000, per mount",
        reporter.ratio("DriveBoxManyHidden", "DriveBoxFewHidden") * kFew / kMany, "1.2");
    return 0;
}
