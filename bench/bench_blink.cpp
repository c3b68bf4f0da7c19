// Blink steps on the real main window, against baselines measured in the same run:
// - one blink step (the tick's handler until the view that comes to the front
//   has been repainted) with a pair of 8000 x 6000 (48 MP) JPEG pictures,
//   against the same step with a pair of 1152 x 864 (1 MP) ones. Both pairs
//   are larger than the display area, so the visible part is the same and the
//   ratio should stay near 1: a step repaints only that part and loads,
//   copies or decodes nothing;
// - heap growth over 1000 blink steps after a warm-up, for each pair;
// - with --largest-pair: two pictures at the raster limit (16384 x 16384)
//   loaded through the real chooser and blinked; peak memory against what the
//   rasters and the file bytes account for, and the step's cost against the
//   1 MP pair.
// The pictures are JPEG files in a temporary folder, loaded with
// Picture::fromFile and drawn once before any timing, so their rasters are decoded.

#include "Picdlg/picdlg.h"
#include "bench/bench_support.h"
#include "bench/blink_support.h"
#include "platform/controls/bitbtn.h"
#include "platform/filectrls/file_list_box.h"
#include "platform/forms/application.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/raster_limits.h"
#include "support/picture/picture_load.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

namespace {

using benchsupport::heapInUse;
using benchsupport::statusKilobytes;
using blinkbench::blinkStep;
using blinkbench::PaintWatch;

struct Pair {
    platform::Picture first, second;
};

TForm1* form = nullptr;
PaintWatch* watch = nullptr;
Pair smallPair, largePair;
const Pair* shownPair = nullptr;

Pair loadPair(const QString& folder, int width, int height) {
    const QString stem = QStringLiteral("%1/%2x%3_").arg(folder).arg(width).arg(height);
    if (!testsupport::writeTexturedJpeg(stem + "a.jpg", width, height, 1) ||
        !testsupport::writeTexturedJpeg(stem + "b.jpg", width, height, 2))
        std::exit(2);
    return {testsupport::loadPicture(stem + "a.jpg"), testsupport::loadPicture(stem + "b.jpg")};
}

// Puts the pair into the views (as a load does) and draws both of them once.
void show(const Pair& pair) {
    if (shownPair == &pair) return;
    form->Image1->setPicture(pair.first);
    form->Image2->setPicture(pair.second);
    QApplication::processEvents();
    blinkStep(form, *watch);
    blinkStep(form, *watch);
    shownPair = &pair;
}

void BlinkStep(benchmark::State& state, const Pair& pair) {
    show(pair);
    for (auto _ : state)
        blinkStep(form, *watch);
    state.counters["painted_px"] = double(watch->lastRect.width()) * watch->lastRect.height();
}
void SmallPairBlinkStep(benchmark::State& s) {
    BlinkStep(s, smallPair);
}
void LargePairBlinkStep(benchmark::State& s) {
    BlinkStep(s, largePair);
}
BENCHMARK(SmallPairBlinkStep)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->UseRealTime();
BENCHMARK(LargePairBlinkStep)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->UseRealTime();

void measureHeapGrowth(const char* label, const Pair& pair) {
    show(pair);
    for (int i = 0; i < 100; ++i)
        blinkStep(form, *watch);
    const long paintsBefore = watch->paints;
    const std::ptrdiff_t before = heapInUse();
    for (int i = 0; i < 1000; ++i)
        blinkStep(form, *watch);
    const std::ptrdiff_t growth = heapInUse() - before;
    std::printf("heap growth over 1000 blink steps, %s: %td bytes (%.6f x one 1 MP raster) "
                "[goal 0]; views painted per step: %.3f, the last one %d x %d pixels\n",
                label, growth, double(growth) / (4.0 * 1152 * 864),
                double(watch->paints - paintsBefore) / 1000, watch->lastRect.width(),
                watch->lastRect.height());
}

// The median time of a blink step over count steps, in seconds.
double medianStepSeconds(int count) {
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        const auto start = std::chrono::steady_clock::now();
        blinkStep(form, *watch);
        times.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + count / 2, times.end());
    return times[count / 2];
}

// Presses "Load N" and, inside the chooser's modal loop, clicks the file's row
// and OK as a user would. The chooser opens on the current folder.
bool loadThroughChooser(void (TForm1::*load)(), const QString& fileName) {
    bool clicked = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (clicked || QApplication::activeModalWidget() != Picturedialog) return;
        clicked = true;
        platform::FileListBox* list = Picturedialog->FileListBox1;
        int row = list->entries().indexOf(fileName);
        if (row < 0) {
            std::fprintf(stderr, "%s is not in the chooser's list\n", qPrintable(fileName));
            std::exit(2);
        }
        benchsupport::clickRow(list, row);
        // A failed load would show "Cannot load this file" in a box of its own.
        if (QApplication::activeModalWidget() != Picturedialog) {
            std::fprintf(stderr, "the chooser could not load %s\n", qPrintable(fileName));
            std::exit(2);
        }
        QApplication::processEvents(); // the preview's first drawing decodes the picture
        Picturedialog->BitBtn1->click();
    });
    poll.start(10);
    (form->*load)();
    return clicked && PictureChosen;
}

// The largest pair the raster limit lets load, loaded and blinked for real.
void measureLargestPair(const QString& folder) {
    const int side = 16384;
    static_assert(std::int64_t(16384) * 16384 == platform::kDefaultMaxRasterPixels);
    for (const char* name : {"largest_a.jpg", "largest_b.jpg"})
        if (!testsupport::writeTexturedJpeg(folder + '/' + name, side, side,
                                            name[8] == 'a' ? 1 : 2))
            std::exit(2);
    const double fileBytes = double(QFileInfo(folder + "/largest_a.jpg").size() +
                                    QFileInfo(folder + "/largest_b.jpg").size());

    show(smallPair);
    const double smallStep = medianStepSeconds(200);

    // From here on, the program's own path: the chooser on this folder, the
    // loads through it, the views holding the only pictures.
    form->Image1->setPicture(platform::Picture());
    form->Image2->setPicture(platform::Picture());
    shownPair = nullptr;
    smallPair = largePair = Pair();
    QApplication::processEvents();
    malloc_trim(0);
    QDir::setCurrent(folder);
    auto* chooser = platform::Application::instance()->createForm<TPicturedialog>();
    QApplication::processEvents();
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = statusKilobytes("VmRSS:");
    const bool peakReset = statusKilobytes("VmHWM:") <= before + 1024;

    if (!loadThroughChooser(&TForm1::Button1Click, "largest_a.jpg") ||
        !loadThroughChooser(&TForm1::Button2Click, "largest_b.jpg")) {
        std::printf("largest pair: the loads did not complete\n");
        return;
    }
    QApplication::processEvents();
    const bool loaded = form->Image1->width() == side && form->Image2->height() == side &&
                        !form->Image1->picture().drawable().isNull() &&
                        !form->Image2->picture().drawable().isNull();
    const bool previewShares = chooser->previewPicture().drawable().constBits() ==
                               form->Image2->picture().drawable().constBits();
    const double largestStep = medianStepSeconds(200);
    const double peak = double(statusKilobytes("VmHWM:") - before) * 1024;
    const double held = double(statusKilobytes("VmRSS:") - before) * 1024;
    const double budget = 2 * 4.0 * side * side + fileBytes;

    std::printf("\nlargest pair: two %d x %d JPEG pictures (files %.1f MB together), "
                "loaded through the chooser: %s; the preview shares picture 2's raster: %s\n",
                side, side, fileBytes / 1e6, loaded ? "yes" : "NO", previewShares ? "yes" : "no");
    benchsupport::printRatio("blink step, largest pair / 1 MP pair", largestStep / smallStep,
                             "1.2");
    if (peakReset)
        std::printf("peak memory growth for both loads and blinking: %.2f GiB = %.3f x (2 x 4 B "
                    "per pixel + file sizes); held afterwards: %.3f x\n",
                    peak / (1 << 30), peak / budget, held / budget);
    else
        std::printf("memory: cannot reset the peak (no /proc/self/clear_refs); not measured\n");
}

} // namespace

int main(int argc, char** argv) {
    benchsupport::offscreenByDefault();
    QTemporaryDir folder;
    QDir(folder.path()).mkdir("runtime");
    QFile::setPermissions(folder.path() + "/runtime",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.path() + "/runtime"));

    bool largest = false;
    benchsupport::Arguments args(argv[0], 5);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--largest-pair") == 0)
            largest = true;
        else
            args.add(argv[i]);
    }
    platform::Application app(args.count, args.data());
    app.setTitle(QStringLiteral("Duomira"));
    benchmark::Initialize(&args.count, args.data());

    form = app.createForm<TForm1>();
    form->show();
    QApplication::processEvents();
    PaintWatch paints(form);
    watch = &paints;
    smallPair = loadPair(folder.path(), 1152, 864);
    largePair = loadPair(folder.path(), 8000, 6000);

    benchsupport::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nplatform: %s\n", qPrintable(QApplication::platformName()));
    if (const double ratio = reporter.ratio("LargePairBlinkStep", "SmallPairBlinkStep"); ratio > 0)
        benchsupport::printRatio("blink step, 48 MP pair / 1 MP pair", ratio, "1.2");
    measureHeapGrowth("1 MP pair", smallPair);
    measureHeapGrowth("48 MP pair", largePair);
    if (largest) measureLargestPair(folder.path());
    return 0;
}
