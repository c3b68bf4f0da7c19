#pragma once
// Pictures loaded for tests, benchmarks and the fuzzer the one way the program
// loads them: as the entry of an open folder (Picture::fromFile), the folder
// opened first as the chooser has it open.

#include "platform/graphics/picture.h"

#include <QByteArray>
#include <QString>

namespace testsupport {

// The picture file at path, loaded from its open folder. Throws what the load
// throws (GraphicError and its kinds), or InOutError when the folder cannot be
// opened.
platform::Picture loadPicture(const QString& path);

// bytes loaded as a picture file whose extension is extension: written into a
// temporary folder of its own, then loaded as loadPicture does.
platform::Picture loadPictureBytes(const QByteArray& bytes, const QString& extension);

} // namespace testsupport
