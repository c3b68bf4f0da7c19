// Picture view repaints against baselines timed in the same run:
// - repainting a 400 x 300 part of a view holding a 6000 x 4000 (24 MP)
//   picture, against the same part of a view holding an 800 x 600 picture;
// - repainting a 200 x 150 stretched view (the chooser's preview) of the 24 MP
//   picture, against the same view of the 800 x 600 picture.
// Both ratios should stay near 1: a repaint draws only the exposed part, and a
// stretched view scales once, not at every repaint. Prints them at the end.

#include "platform/graphics/picture.h"
#include "platform/image_view.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

platform::Picture texture(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            row[x] = qRgb(x * 7, y * 3, (x ^ y) & 0xff);
    }
    return platform::Picture::fromImage(image);
}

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

// Keeps each benchmark's median time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate ? run.aggregate_name == "median"
                                                  : !seconds.count(name))
                seconds[name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Repeated and interleaved, so that a busy machine weighs on both sides of
    // each ratio alike; arguments given on the command line come later and win.
    std::vector<char*> args = {argv[0]};
    char repetitions[] = "--benchmark_repetitions=5";
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    char aggregates[] = "--benchmark_display_aggregates_only=true";
    args.insert(args.end(), {repetitions, interleave, aggregates});
    args.insert(args.end(), argv + 1, argv + argc);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    small = std::make_unique<Views>(texture(800, 600));
    large = std::make_unique<Views>(texture(6000, 4000));
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* a, const char* b) {
        return reporter.seconds.count(a) && reporter.seconds.count(b)
                   ? reporter.seconds[a] / reporter.seconds[b]
                   : 0.0;
    };
    std::printf("\nrepaint of a 400 x 300 part, 24 MP picture / 800 x 600 picture: %.3f "
                "[goal <= 1.2]\n",
                ratio("LargeRepaintPart", "SmallRepaintPart"));
    std::printf("repaint of a 200 x 150 stretched view, 24 MP picture / 800 x 600 picture: %.3f "
                "[goal <= 1.2]\n",
                ratio("LargeRepaintStretched", "SmallRepaintStretched"));
    small.reset();
    large.reset();
    return 0;
}
