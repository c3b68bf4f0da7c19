// Picture view repaints against baselines timed in the same run:
// - repainting a 400 x 300 part of a view holding a 6000 x 4000 (24 MP)
//   picture, against the same part of a view holding an 800 x 600 picture;
// - repainting a 200 x 150 stretched view (the chooser's preview) of the 24 MP
//   picture, against the same view of the 800 x 600 picture.
// Both ratios should stay near 1: a repaint draws only the exposed part, and a
// stretched view scales once, not at every repaint. Prints them at the end.

#include "bench/bench_support.h"
#include "platform/controls/image_view.h"
#include "platform/graphics/picture.h"

#include <QApplication>
#include <QImage>
#include <cstdio>
#include <memory>

namespace {

struct Views {
    QWidget window;
    platform::ImageView* unscaled = new platform::ImageView(&window);
    platform::ImageView* stretched = new platform::ImageView(&window);
    explicit Views(const platform::Picture& picture) {
        window.resize(1000, 800);
        unscaled->setGeometry(0, 0, 800, 600);
        stretched->setGeometry(810, 0, 200, 150);
        stretched->setStretch(true);
        unscaled->setPicture(picture);
        stretched->setPicture(picture);
        window.show();
        QApplication::processEvents();
        stretched->repaint(); // the one scaling, before timing
    }
};

std::unique_ptr<Views> small, large;

void RepaintPart(benchmark::State& state, Views* views) {
    for (auto _ : state)
        views->unscaled->repaint(QRect(200, 150, 400, 300));
}
void RepaintStretched(benchmark::State& state, Views* views) {
    for (auto _ : state)
        views->stretched->repaint();
}

void SmallRepaintPart(benchmark::State& s) {
    RepaintPart(s, small.get());
}
void LargeRepaintPart(benchmark::State& s) {
    RepaintPart(s, large.get());
}
void SmallRepaintStretched(benchmark::State& s) {
    RepaintStretched(s, small.get());
}
void LargeRepaintStretched(benchmark::State& s) {
    RepaintStretched(s, large.get());
}

BENCHMARK(SmallRepaintPart)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->UseRealTime();
BENCHMARK(LargeRepaintPart)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->UseRealTime();
BENCHMARK(SmallRepaintStretched)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->UseRealTime();
BENCHMARK(LargeRepaintStretched)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    benchsupport::offscreenByDefault();
    QApplication app(argc, argv);
    benchsupport::Arguments args(argv[0], 5);
    args.add(argc, argv);
    benchmark::Initialize(&args.count, args.data());
    small = std::make_unique<Views>(benchsupport::texture(800, 600));
    large = std::make_unique<Views>(benchsupport::texture(6000, 4000));
    benchsupport::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    benchsupport::printRatio("repaint of a 400 x 300 part, 24 MP picture / 800 x 600 picture",
                             reporter.ratio("LargeRepaintPart", "SmallRepaintPart"), "1.2");
    benchsupport::printRatio(
        "repaint of a 200 x 150 stretched view, 24 MP picture / 800 x 600 picture",
        reporter.ratio("LargeRepaintStretched", "SmallRepaintStretched"), "1.2");
    small.reset();
    large.reset();
    return 0;
}
