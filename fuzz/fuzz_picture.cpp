// Bytes -> a file loaded as a bitmap and as a JPEG file, the program's one way
// (from its open folder) -> drawn. Needs no QApplication: loading and decoding
// run on QImage alone. Beyond crashes, with DUOMIRA_FUZZ_DIRTY_MEMORY not
// empty, it checks that a file's pixels are a function of its bytes alone:
// loading again with the free memory holding other bytes gives the same
// outcome. That shows only where freed memory is reused at once and unfilled
// (scripts/fuzz.sh's second pass), and costs most of the speed.

#include "platform/base/errors.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/raster_limits.h"
#include "platform/graphics/screen_depth.h"
#include "platform/system/folder_handle.h"
#include "support/memory/dirty_heap.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sys/mman.h>
#include <unistd.h>

namespace {

platform::Folder folder; // holds the links to the input
int inputFile = -1;
bool dirtyMemory = false;

// ASan's allocator maps blocks above this afresh, zeroed, each time.
constexpr std::size_t kLargestPooledBlock = std::size_t(1) << 17;

// What a load and a first drawing give: the pixels, or the message that ended them.
struct Outcome {
    std::optional<QString> error;
    QImage pixels;
    bool operator==(const Outcome& other) const {
        return error == other.error && pixels == other.pixels;
    }
};

Outcome drawn(const platform::Picture& picture) {
    Outcome outcome;
    try {
        const QImage& image = picture.drawable();
        if (!image.isNull() && image.size() != QSize(picture.width(), picture.height()))
            __builtin_trap(); // a raster that differs from the header's size
        picture.raster();
        outcome.pixels = image;
    } catch (const platform::Error& e) {
        outcome.error = e.message(); // a clean failure is a correct outcome
    }
    return outcome;
}

template <typename Load> Outcome loadedAndDrawn(Load load) {
    try {
        return drawn(load());
    } catch (const platform::Error& e) {
        return Outcome{e.message(), QImage()};
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // 4 megapixels: large enough for every path, small enough that one input
    // stays within the fuzzer's time and memory limits.
    platform::setMaxRasterPixels(std::int64_t(1) << 22);
    dirtyMemory = !qEnvironmentVariableIsEmpty("DUOMIRA_FUZZ_DIRTY_MEMORY");
    // The input as a file: one in memory, named input.bmp and input.jpg by
    // links, as a file on disk would cost the fuzzer most of its speed.
    // libFuzzer may end without running exit handlers: the links lie in
    // $TMPDIR, which scripts/fuzz.sh removes.
    inputFile = ::memfd_create("duomira-fuzz-input", MFD_CLOEXEC);
    const QByteArray tmp = qEnvironmentVariableIsEmpty("TMPDIR") ? "/tmp" : qgetenv("TMPDIR");
    QByteArray path = tmp + "/duomira-fuzz-XXXXXX";
    if (inputFile < 0 || !::mkdtemp(path.data())) std::abort();
    const QByteArray target = "/proc/self/fd/" + QByteArray::number(inputFile);
    for (const char* name : {"/input.bmp", "/input.jpg"})
        if (::symlink(target.constData(), (path + name).constData()) != 0) std::abort();
    folder = platform::openFolder(QString::fromLocal8Bit(path));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Odd-sized inputs also take the 8-bit (quantised) decode.
    platform::setScreenDepth(size % 2 ? 8 : 24);
    if (::ftruncate(inputFile, 0) != 0 ||
        ::pwrite(inputFile, data, size, 0) != static_cast<ssize_t>(size))
        std::abort();
    for (const char* name : {"input.bmp", "input.jpg"}) {
        const platform::FolderFile file{folder, QString::fromLatin1(name)};
        if (dirtyMemory) testsupport::dirtyHeap(0x00, kLargestPooledBlock);
        const Outcome first = loadedAndDrawn([&] { return platform::Picture::fromFile(file); });
        if (!dirtyMemory) continue;
        testsupport::dirtyHeap(0xA5, kLargestPooledBlock);
        const Outcome again = loadedAndDrawn([&] { return platform::Picture::fromFile(file); });
        if (!(again == first)) __builtin_trap(); // pixels left as memory held them
    }
    return 0;
}
