#pragma once
// A picture file opened for reading. Opening never blocks and accepts only a
// regular file (after following links): a FIFO, a device, a socket or a folder
// would block the open or a read, or never end. Reads are bounded by the caller.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace platform {

class FolderHandle;

// The most one read call asks for: large enough that a picture takes few
// requests on a network volume, small enough that an abandoned read
// (jobAbandoned() in worker.h) stops soon.
inline constexpr std::int64_t kReadBlockBytes = std::int64_t(2) << 20;

class PictureFile {
public:
    // Throws FileOpenError "Cannot open file %s" when the path cannot be opened
    // or is not a regular file.
    explicit PictureFile(const QString& path);
    // As PictureFile(path), for the entry name of an open folder: the file is
    // opened relative to the folder, whatever its path names by now.
    PictureFile(const FolderHandle& folder, const QString& name);
    ~PictureFile();
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

    // The file's size when it was opened.
    std::int64_t size() const { return size_; }
    // Up to `count` bytes from `offset`, fewer where they would pass size(),
    // in reads of at most kReadBlockBytes; throws GraphicError "Cannot read
    // file %s" when reading fails or the file ends before size() (it shrank
    // since it was opened), and AbortError before a read once the worker job
    // it runs in is abandoned.
    QByteArray read(std::int64_t offset, std::int64_t count) const;
    // As read(), into memory the caller owns; returns the bytes read.
    std::int64_t readInto(std::int64_t offset, char* out, std::int64_t count) const;

private:
    PictureFile(std::intptr_t folder, const QString& name, const QString& path);
    // One positional read of up to count bytes (count > 0): how many it read,
    // 0 at the end of the file, or -1 when reading failed.
    std::int64_t readSome(std::int64_t offset, char* out, std::int64_t count) const;

    QString path_;
    int fd_ = -1;
    std::int64_t size_ = 0;
};

} // namespace platform
