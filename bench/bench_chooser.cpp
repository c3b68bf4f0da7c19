// The picture chooser against baselines timed in the same run:
// - reading a folder of 20,000 files, half of them matching "*.bmp;*.jpg"
//   (in mixed case), into the file list and drawing it, against a bare QDir
//   listing with the same filter and the same case-insensitive order;
// - changing the chooser's folder to one of 100,000 picture files, and to one
//   of 100,000 subfolders (both lists read and drawn), each against the bare
//   readdir + fnmatch + std::sort floor of bench/bare_folder_read.h;
// - repainting the chooser's 77 x 85 preview of a 6000 x 4000 (24 MP)
//   picture, against the same preview of a 640 x 480 (0.3 MP) one. The ratio
//   should stay near 1: the preview is scaled once, not at every repaint.
// Prints the ratios at the end.

#include "Picdlg/picdlg.h"
#include "bench/bare_folder_read.h"
#include "bench/bench_support.h"
#include "platform/controls/image_view.h"
#include "platform/filectrls/directory_list_box.h"
#include "platform/filectrls/file_list_box.h"
#include "platform/graphics/picture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int hugeCount = 100000;

QTemporaryDir* bigFolder = nullptr;
QTemporaryDir* manyFiles = nullptr;   // 100,000 picture files
QTemporaryDir* manyFolders = nullptr; // 100,000 subfolders
TPicturedialog* chooser = nullptr;
// One chooser per preview picture, each shown and scaled once before timing.
TPicturedialog* smallPreview = nullptr;
TPicturedialog* largePreview = nullptr;

void makeBigFolder(const QString& path) {
    const char* const extensions[] = {".bmp", ".JPG", ".txt", ".jpeg",
                                      ".Bmp", ".jpg", ".png", ".doc"};
    for (int i = 0; i < 20000; ++i) {
        // Odd names first in one case, then the other, so the sort has work to do.
        const QString name = QStringLiteral("%1photo_%2%3")
                                 .arg(i % 3 ? "P" : "p")
                                 .arg((i * 7919) % 20000, 5, 10, QChar(u'0'))
                                 .arg(QLatin1String(extensions[i % 8]));
        QFile file(path + u'/' + name);
        if (!file.open(QIODevice::WriteOnly)) std::exit(2);
    }
}

// A name for entry i of a huge folder: mixed case, out of order.
std::string hugeName(int i, const char* suffix) {
    char name[64];
    std::snprintf(name, sizeof name, "%cframe_%06d%s", i % 3 ? 'F' : 'f', (i * 7919) % hugeCount,
                  suffix);
    return name;
}

void makeManyFiles(const QString& path) {
    const char* const extensions[] = {".bmp", ".JPG", ".jpg", ".Bmp"};
    const std::string folder = QFile::encodeName(path).toStdString() + '/';
    for (int i = 0; i < hugeCount; ++i) {
        const int fd = ::open((folder + hugeName(i, extensions[i % 4])).c_str(),
                              O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) std::exit(2);
        ::close(fd);
    }
}

void makeManyFolders(const QString& path) {
    const std::string folder = QFile::encodeName(path).toStdString() + '/';
    for (int i = 0; i < hugeCount; ++i)
        if (::mkdir((folder + hugeName(i, "")).c_str(), 0700) != 0) std::exit(2);
}

void BareRead(benchmark::State& state, QTemporaryDir* folder) {
    const QByteArray path = QFile::encodeName(folder->path());
    std::size_t n = 0;
    for (auto _ : state) {
        const benchsupport::BareEntries found = benchsupport::bareFolderRead(path.constData());
        n = found.files.size() + found.folders.size();
        benchmark::DoNotOptimize(found.files.data());
    }
    state.counters["entries"] = double(n);
}
void BareReadFiles(benchmark::State& s) {
    BareRead(s, manyFiles);
}
void BareReadFolders(benchmark::State& s) {
    BareRead(s, manyFolders);
}

// The chooser opens the folder as a double click does: the folder list and the
// file list take it in, and both are drawn.
void ChooserOpens(benchmark::State& state, QTemporaryDir* folder) {
    for (auto _ : state) {
        chooser->DirectoryListBox1->setDirectory(folder->path());
        chooser->DirectoryListBox1->repaint();
        chooser->FileListBox1->repaint();
    }
    state.counters["entries"] =
        double(chooser->FileListBox1->count() + chooser->DirectoryListBox1->count());
}
void FileListOfManyFiles(benchmark::State& s) {
    ChooserOpens(s, manyFiles);
}
void FolderListOfManyFolders(benchmark::State& s) {
    ChooserOpens(s, manyFolders);
}

void BareListing(benchmark::State& state) {
    const QStringList filters{QStringLiteral("*.bmp"), QStringLiteral("*.jpg")};
    qsizetype n = 0;
    for (auto _ : state) {
        const QStringList names =
            QDir(bigFolder->path()).entryList(filters, QDir::Files, QDir::Name | QDir::IgnoreCase);
        n = names.size();
        benchmark::DoNotOptimize(names.constData());
    }
    state.counters["entries"] = double(n);
}

void FileListRead(benchmark::State& state) {
    platform::FileListBox* list = chooser->FileListBox1;
    for (auto _ : state) {
        list->setDirectory(bigFolder->path());
        list->repaint();
    }
    state.counters["entries"] = double(list->count());
}

void PreviewRepaint(benchmark::State& state, TPicturedialog* dialog) {
    for (auto _ : state)
        dialog->Image1->repaint();
}
void SmallPreviewRepaint(benchmark::State& s) {
    PreviewRepaint(s, smallPreview);
}
void LargePreviewRepaint(benchmark::State& s) {
    PreviewRepaint(s, largePreview);
}

std::unique_ptr<TPicturedialog> shownChooser(const platform::Picture& preview) {
    auto dialog = std::make_unique<TPicturedialog>();
    dialog->Image1->setPicture(preview);
    dialog->show();
    QApplication::processEvents();
    dialog->Image1->repaint(); // the one scaling
    return dialog;
}

BENCHMARK(BareListing)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(FileListRead)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BareReadFiles)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime();
BENCHMARK(FileListOfManyFiles)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime();
BENCHMARK(BareReadFolders)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime();
BENCHMARK(FolderListOfManyFolders)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime();
BENCHMARK(SmallPreviewRepaint)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->UseRealTime();
BENCHMARK(LargePreviewRepaint)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    benchsupport::offscreenByDefault();
    QApplication app(argc, argv);
    benchsupport::Arguments args(argv[0], 10);
    args.add(argc, argv);
    benchmark::Initialize(&args.count, args.data());

    QTemporaryDir folder, files, folders;
    QTemporaryDir start; // the chooser starts in an empty folder
    if (!folder.isValid() || !files.isValid() || !folders.isValid() || !start.isValid() ||
        !QDir::setCurrent(start.path()))
        return 2;
    bigFolder = &folder;
    manyFiles = &files;
    manyFolders = &folders;
    makeBigFolder(folder.path());
    makeManyFiles(files.path());
    makeManyFolders(folders.path());
    auto dialog = shownChooser({});
    chooser = dialog.get();
    auto small = shownChooser(benchsupport::texture(640, 480));
    auto large = shownChooser(benchsupport::texture(6000, 4000));
    smallPreview = small.get();
    largePreview = large.get();

    benchsupport::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    benchsupport::printRatio(
        "reading 20,000 files (10,000 matching) into the file list / bare QDir listing",
        reporter.ratio("FileListRead", "BareListing"), "1.5");
    benchsupport::printRatio(
        "chooser opening a folder of 100,000 picture files / bare readdir + fnmatch + sort",
        reporter.ratio("FileListOfManyFiles", "BareReadFiles"), "1.3");
    benchsupport::printRatio(
        "chooser opening a folder of 100,000 subfolders / bare readdir + fnmatch + sort",
        reporter.ratio("FolderListOfManyFolders", "BareReadFolders"), "1.3");
    benchsupport::printRatio("preview repaint, 24 MP picture / 0.3 MP picture",
                             reporter.ratio("LargePreviewRepaint", "SmallPreviewRepaint"), "1.2");
    QDir::setCurrent(QDir::tempPath());
    large.reset();
    small.reset();
    dialog.reset();
    return 0;
}
