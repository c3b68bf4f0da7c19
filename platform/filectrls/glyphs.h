#pragma once
// The small pictures at the start of the file-system controls' rows, drawn in
// code once and kept (images, so that they may outlive the application object).

#include "platform/filectrls/volumes.h"

class QImage;

namespace platform {

enum class FileGlyph {
    Document,
    FolderOpen,    // a folder on the path down to the current one
    FolderCurrent, // the current folder
    FolderClosed,  // a subfolder of the current one
};

constexpr int fileGlyphSize = 16;

const QImage& fileGlyph(FileGlyph kind);
const QImage& driveGlyph(DriveType type);

} // namespace platform
