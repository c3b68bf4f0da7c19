#pragma once
// Shared by the benchmarks: Google Benchmark's arguments, the reporter that
// keeps each benchmark's time for the ratios, the printed figure lines, the
// memory readings, and a textured picture to draw.

#include "platform/graphics/picture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QtGlobal>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <malloc.h>
#include <map>
#include <string>
#include <vector>

namespace benchsupport {

// A left click on a row of a list view, as the user's mouse gives it.
inline void clickRow(QAbstractItemView* list, int row) {
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    const QPointF at = list->visualRect(index).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &e);
    }
}

// The offscreen platform unless the caller chose one.
inline void offscreenByDefault() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The arguments for benchmark::Initialize: repeated and interleaved, so that a
// busy machine weighs on both sides of each ratio alike, with only the
// aggregates shown; arguments added later (the command line's) come later and win.
class Arguments {
public:
    Arguments(char* program, int repetitions)
        : repetitions_("--benchmark_repetitions=" + std::to_string(repetitions)),
          interleave_("--benchmark_enable_random_interleaving=true"),
          aggregates_("--benchmark_display_aggregates_only=true") {
        args_ = {program, repetitions_.data(), interleave_.data(), aggregates_.data()};
        count = int(args_.size());
    }
    Arguments(const Arguments&) = delete;
    Arguments& operator=(const Arguments&) = delete;

    void add(char* arg) {
        args_.push_back(arg);
        count = int(args_.size());
    }
    void add(int argc, char** argv) {
        for (int i = 1; i < argc; ++i)
            add(argv[i]);
    }
    char** data() { return args_.data(); }
    // The argument count, for benchmark::Initialize and an application object
    // that may take arguments out.
    int count = 0;

private:
    std::string repetitions_, interleave_, aggregates_;
    std::vector<char*> args_;
};

// Keeps each benchmark's time per iteration for the ratios: the median over
// the repetitions where there are several.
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
    // a's time over b's; 0 when either did not run.
    double ratio(const char* a, const char* b) const {
        const auto top = seconds.find(a), bottom = seconds.find(b);
        return top != seconds.end() && bottom != seconds.end() ? top->second / bottom->second : 0.0;
    }
    std::map<std::string, double> seconds;
};

// One figure: "what: 1.234 [goal <= goal]".
inline void printRatio(const char* what, double ratio, const char* goal) {
    std::printf("%s: %.3f [goal <= %s]\n", what, ratio, goal);
}

// A field of /proc/self/status in kilobytes ("VmRSS:", "VmHWM:"); -1 when absent.
inline long statusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
    return -1;
}

// The heap in use, small blocks and mapped ones.
inline std::ptrdiff_t heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return std::ptrdiff_t(m.uordblks + m.hblkhd);
}

// A w x h picture with a different colour at nearly every pixel.
inline platform::Picture texture(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            row[x] = qRgb(x * 7, y * 3, (x ^ y) & 0xff);
    }
    return platform::Picture::fromImage(image);
}

} // namespace benchsupport
