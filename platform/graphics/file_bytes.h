#pragma once
// Reads a picture file whole into memory; the file is closed before return.

#include <QByteArray>

class QString;

namespace platform {

// Throws FileOpenError "Cannot open file %s" when the file cannot be opened
// (missing, a folder, access denied), GraphicError when reading fails.
QByteArray readWholeFile(const QString& path);

} // namespace platform
