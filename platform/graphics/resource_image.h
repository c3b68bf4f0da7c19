#pragma once
// Images that come with the program (glyphs, the program icon), decoded by the
// reader that their name's extension names and no other. Qt's default is to
// ask every image plugin whether it can read the file first, which loads them
// all (gif, ico, jpeg, svg) at start-up, for nothing. The button glyphs,
// bitmaps of 16 colours drawn before the first paint, are unpacked here
// without any of Qt's readers: asking for one, even by name, has Qt read the
// descriptions of all its image plugins first.

#include <QImage>
#include <QString>

namespace platform {

// A null image when the file cannot be read as its extension says.
QImage readResourceImage(const QString& path);

} // namespace platform
