// Picture loading against baselines timed in the same run:
// - a 6000 x 4000 photo-like JPEG, loaded and drawn once, against a bare
//   libjpeg-turbo decode of the same bytes with the same settings;
// - the same picture as a 24-bit bitmap, loaded, against reading the file and
//   one copy of its pixel bytes;
// - the same bitmap loaded, against Qt's own QImageReader on the file;
// - select -> preview in the chooser (a click on the file's row, the file read
//   and shown stretched in the preview; two files of the same size taken in
//   turn): the JPEG file against `djpeg` of it as a process, the bitmap
//   against a bare read of the file plus its conversion to 32-bit pixels,
//   into memory kept from one round to the next (the floor: no allocation);
// - peak memory growth for the loaded and drawn JPEG picture against 4 bytes
//   per pixel plus the file's size, and what a copy of it adds;
// - hostile 16384 x 16384 files: a 10 KB one of 1,000 empty scans, drawn,
//   against a genuine progressive colour JPEG of that size, drawn; and the peak
//   memory while a 127-byte progressive CMYK file of that size is drawn,
//   against the 4 bytes per pixel of the raster it would make.
// Prints the figures as ratios at the end.

#include "Picdlg/picdlg.h"
#include "bench/bench_support.h"
#include "platform/base/errors.h"
#include "platform/controls/image_view.h"
#include "platform/filectrls/file_list_box.h"
#include "platform/graphics/picture.h"
#include "support/jpeg/jpeg_crafted.h"
#include "support/jpeg/jpeg_writer.h"
#include "support/picture/picture_load.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <jpeglib.h>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using benchsupport::heapInUse;
using benchsupport::statusKilobytes;

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr int kHostileSide = 16384;

struct Fixture {
    QTemporaryDir dir;
    QString jpegPath;
    QString bitmapPath;
    std::unique_ptr<TPicturedialog> chooser; // started in dir
    std::vector<char> fileKept;              // the bare read's memory, kept
    std::vector<std::uint32_t> rasterKept;
    QByteArray jpegBytes;
    QByteArray emptyScans; // 1,000 empty scans
    QByteArray genuineProgressive;
    QByteArray cmyk;
};
Fixture* fixture = nullptr;

// Smooth light, some texture and sensor noise: compresses like a photograph.
QImage photoLike(int width = kWidth, int height = kHeight) {
    QImage image(width, height, QImage::Format_RGB888);
    std::uint32_t seed = 12345;
    for (int y = 0; y < height; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int noise = int(seed >> 28) - 8;
            const int texture = ((x / 37 + y / 23) % 7) * 6 + ((x * y) >> 13) % 11;
            row[3 * x] = uchar(std::clamp(40 + x * 160 / width + texture + noise, 0, 255));
            row[3 * x + 1] = uchar(std::clamp(60 + y * 140 / height + noise, 0, 255));
            row[3 * x + 2] = uchar(
                std::clamp(200 - (x + y) * 150 / (width + height) + texture / 2 + noise, 0, 255));
        }
    }
    return image;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) std::abort();
}

void makeFixture() {
    fixture = new Fixture;
    fixture->jpegPath = fixture->dir.path() + "/photo.jpg";
    fixture->bitmapPath = fixture->dir.path() + "/photo.bmp";
    const QImage photo = photoLike();
    fixture->jpegBytes = testsupport::encodeJpeg(photo);
    writeFile(fixture->jpegPath, fixture->jpegBytes);
    if (!photo.save(fixture->bitmapPath, "bmp")) std::abort();
    // The second file of each kind for select -> preview, the same size.
    if (!QFile::copy(fixture->jpegPath, fixture->dir.path() + "/photo_b.jpg") ||
        !QFile::copy(fixture->bitmapPath, fixture->dir.path() + "/photo_b.bmp"))
        std::abort();
    fixture->emptyScans = testsupport::progressiveEmptyScans(kHostileSide, kHostileSide, 1, 1000);
    fixture->cmyk = testsupport::progressiveEmptyScans(kHostileSide, kHostileSide, 4, 1);
    fixture->genuineProgressive =
        testsupport::encodeJpeg(photoLike(kHostileSide, kHostileSide), 90, true);
}

// Loads and draws; a decoder error is an outcome like any other here.
void drawJpeg(const QByteArray& bytes) {
    try {
        const platform::Picture picture = testsupport::loadPictureBytes(bytes, "jpg");
        benchmark::DoNotOptimize(picture.drawable().constBits());
    } catch (const platform::Error&) {
    }
}

// The baseline: the decode alone, same settings, into a fresh 32-bit buffer.
void bareDecode(const QByteArray& bytes) {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.dct_method = JDCT_ISLOW;
    cinfo.do_fancy_upsampling = TRUE;
    cinfo.do_block_smoothing = TRUE;
    cinfo.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&cinfo);
    const std::size_t stride = std::size_t(cinfo.output_width) * 4;
    std::unique_ptr<unsigned char[]> pixels(new unsigned char[stride * cinfo.output_height]);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW rows[4];
        for (int i = 0; i < 4; ++i)
            rows[i] = pixels.get() + (cinfo.output_scanline + i) * stride;
        jpeg_read_scanlines(&cinfo, rows,
                            std::min<JDIMENSION>(4, cinfo.output_height - cinfo.output_scanline));
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    benchmark::DoNotOptimize(pixels.get());
}

void JpegPictureLoadAndDraw(benchmark::State& state) {
    for (auto _ : state) {
        const platform::Picture picture = testsupport::loadPicture(fixture->jpegPath);
        benchmark::DoNotOptimize(picture.drawable().constBits());
    }
}

void JpegBareDecode(benchmark::State& state) {
    for (auto _ : state)
        bareDecode(fixture->jpegBytes);
}

void BitmapPictureLoad(benchmark::State& state) {
    for (auto _ : state) {
        const platform::Picture picture = testsupport::loadPicture(fixture->bitmapPath);
        benchmark::DoNotOptimize(picture.drawable().constBits());
    }
}

void BitmapQtReader(benchmark::State& state) {
    for (auto _ : state) {
        QImageReader reader(fixture->bitmapPath, "bmp");
        const QImage image = reader.read();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void JpegEmptyScans(benchmark::State& state) {
    for (auto _ : state)
        drawJpeg(fixture->emptyScans);
}

void JpegGenuineProgressive(benchmark::State& state) {
    for (auto _ : state)
        drawJpeg(fixture->genuineProgressive);
}

void BitmapReadAndCopy(benchmark::State& state) {
    for (auto _ : state) {
        QFile file(fixture->bitmapPath);
        file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        const QByteArray bytes = file.readAll();
        const std::size_t offset = 54;
        const std::size_t size = std::size_t(bytes.size()) - offset;
        std::unique_ptr<char[]> pixels(new char[size]);
        std::memcpy(pixels.get(), bytes.constData() + offset, size);
        benchmark::DoNotOptimize(pixels.get());
    }
}

// The chooser shown on the fixture's folder, its file list read.
void makeChooser() {
    const QString before = QDir::currentPath();
    QDir::setCurrent(fixture->dir.path());
    fixture->chooser = std::make_unique<TPicturedialog>();
    fixture->chooser->show();
    while (fixture->chooser->FileListBox1->entries().size() < 4)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QDir::setCurrent(before);
}

// A click on the row of name, as the user gives it, then the preview's paint.
void selectAndPreview(const QString& name) {
    platform::FileListBox* list = fixture->chooser->FileListBox1;
    const int row = int(list->entries().indexOf(name));
    if (row < 0) std::abort();
    benchsupport::clickRow(list, row);
    fixture->chooser->Image1->repaint();
    if (fixture->chooser->previewPicture().drawable().isNull()) std::abort();
}

void SelectToPreview(benchmark::State& state, const char* a, const char* b) {
    int turn = 0;
    for (auto _ : state)
        selectAndPreview(QLatin1String(turn++ % 2 ? a : b));
}
void JpegSelectToPreview(benchmark::State& state) {
    SelectToPreview(state, "photo.jpg", "photo_b.jpg");
}
void BitmapSelectToPreview(benchmark::State& state) {
    SelectToPreview(state, "photo.bmp", "photo_b.bmp");
}

// djpeg as a process, its output thrown away.
void DjpegProcess(benchmark::State& state) {
    const QByteArray path = QFile::encodeName(fixture->jpegPath);
    char* const args[] = {const_cast<char*>("djpeg"), const_cast<char*>("-outfile"),
                          const_cast<char*>("/dev/null"), const_cast<char*>(path.constData()),
                          nullptr};
    for (auto _ : state) {
        pid_t pid = 0;
        int status = 0;
        if (posix_spawnp(&pid, "djpeg", nullptr, nullptr, args, environ) != 0 ||
            waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("djpeg did not run (Debian: libjpeg-turbo-progs)");
            return;
        }
    }
}

// The bitmap's bytes in one read, then its 24-bit rows (bottom-up) made
// 32-bit pixels, into memory kept from one round to the next.
void BitmapBareReadAndConversion(benchmark::State& state) {
    const QByteArray path = QFile::encodeName(fixture->bitmapPath);
    const std::size_t size = std::size_t(QFileInfo(fixture->bitmapPath).size());
    fixture->fileKept.assign(size, 1);
    fixture->rasterKept.assign(std::size_t(kWidth) * kHeight, 1);
    char* bytes = fixture->fileKept.data();
    const std::size_t stride = (std::size_t(kWidth) * 3 + 3) & ~std::size_t(3);
    for (auto _ : state) {
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::read(fd, bytes, size) != ssize_t(size)) std::abort();
        ::close(fd);
        const auto* pixels = reinterpret_cast<const unsigned char*>(bytes) + 54;
        for (int y = 0; y < kHeight; ++y) {
            const unsigned char* in = pixels + std::size_t(kHeight - 1 - y) * stride;
            std::uint32_t* out = fixture->rasterKept.data() + std::size_t(y) * kWidth;
            for (int x = 0; x < kWidth; ++x, in += 3)
                out[x] =
                    0xff000000u | std::uint32_t(in[2]) << 16 | std::uint32_t(in[1]) << 8 | in[0];
        }
        benchmark::DoNotOptimize(fixture->rasterKept.data());
    }
}

BENCHMARK(JpegPictureLoadAndDraw)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(JpegBareDecode)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BitmapPictureLoad)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BitmapReadAndCopy)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BitmapQtReader)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(JpegSelectToPreview)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(DjpegProcess)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BitmapSelectToPreview)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BitmapBareReadAndConversion)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
// Seconds each: one iteration per repetition.
BENCHMARK(JpegEmptyScans)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(JpegGenuineProgressive)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Peak resident memory while one 24 MP JPEG picture is loaded and drawn, from
// a peak reset to the current size (Linux: /proc/self/clear_refs).
void measureMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = statusKilobytes("VmRSS:");
    if (statusKilobytes("VmHWM:") > before + 1024) {
        std::printf("memory: cannot reset the peak (no /proc/self/clear_refs); not measured\n");
        return;
    }
    const platform::Picture picture = testsupport::loadPicture(fixture->jpegPath);
    picture.drawable();
    const double growth = double(statusKilobytes("VmHWM:") - before) * 1024;
    const double budget = 4.0 * kWidth * kHeight + double(fixture->jpegBytes.size());

    const std::ptrdiff_t heapBefore = heapInUse();
    const platform::Picture copy = picture;
    const std::ptrdiff_t heapAfter = heapInUse();
    const bool shared = copy.drawable().constBits() == picture.drawable().constBits();

    std::printf("JPEG picture %d x %d, file %.1f MB\n", kWidth, kHeight,
                fixture->jpegBytes.size() / 1e6);
    std::printf("peak memory growth, loaded and drawn: %.1f MB = %.3f x (4 B/pixel + file "
                "size) [goal <= 1.10]\n",
                growth / 1e6, growth / budget);
    std::printf("a copy of the drawn picture adds %td bytes of heap (%.6f x the raster); "
                "shares the raster: %s\n",
                heapAfter - heapBefore, double(heapAfter - heapBefore) / (4.0 * kWidth * kHeight),
                shared ? "yes" : "no");
}

// Peak resident memory while the hostile CMYK file is loaded and drawn.
void measureHostileMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = statusKilobytes("VmRSS:");
    if (statusKilobytes("VmHWM:") > before + 1024) return; // reported by measureMemory
    drawJpeg(fixture->cmyk);
    const double growth = double(statusKilobytes("VmHWM:") - before) * 1024;
    const double raster = 4.0 * kHostileSide * kHostileSide;
    std::printf("progressive CMYK %d x %d, file %lld bytes: peak memory growth while drawn "
                "%.1f MB = %.3f x its 4 B/pixel raster [goal <= 1.5]\n",
                kHostileSide, kHostileSide, static_cast<long long>(fixture->cmyk.size()),
                growth / 1e6, growth / raster);
}

} // namespace

int main(int argc, char** argv) {
    benchsupport::offscreenByDefault();
    QApplication app(argc, argv);
    benchsupport::Arguments args(argv[0], 5);
    args.add(argc, argv);
    benchmark::Initialize(&args.count, args.data());
    makeFixture();
    makeChooser();
    measureMemory();
    measureHostileMemory();
    benchsupport::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    benchsupport::printRatio("JPEG load + first draw / bare libjpeg-turbo decode",
                             reporter.ratio("JpegPictureLoadAndDraw", "JpegBareDecode"), "1.10");
    benchsupport::printRatio("24-bit bitmap load / file read + one pixel copy",
                             reporter.ratio("BitmapPictureLoad", "BitmapReadAndCopy"), "2.0");
    benchsupport::printRatio("24-bit bitmap load / QImageReader on the same file",
                             reporter.ratio("BitmapPictureLoad", "BitmapQtReader"), "1.1");
    benchsupport::printRatio("JPEG 24 MP select -> preview / djpeg of the file as a process",
                             reporter.ratio("JpegSelectToPreview", "DjpegProcess"), "1.15");
    benchsupport::printRatio(
        "24-bit bitmap 24 MP select -> preview / bare read of the file + its conversion",
        reporter.ratio("BitmapSelectToPreview", "BitmapBareReadAndConversion"), "1.15");
    benchsupport::printRatio(
        "16384 x 16384: 1,000 empty scans drawn / genuine progressive JPEG drawn",
        reporter.ratio("JpegEmptyScans", "JpegGenuineProgressive"), "1.2");
    fixture->chooser.reset();
    delete fixture;
    return 0;
}
