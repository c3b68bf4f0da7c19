#pragma once
// File names are bytes on disk, not always UTF-8; the program holds paths as
// QString. A byte that is not part of valid UTF-8 is carried as the lone code
// unit U+DC00 + byte (U+DC80..U+DCFF, which valid UTF-8 never decodes to), so
// every name read from a folder opens again by its own bytes.

#include <QByteArray>
#include <QString>

namespace platform {

// The path held for the bytes on disk.
QString fromNativePath(const QByteArray& bytes);
// The bytes on disk for a held path; the inverse of fromNativePath.
QByteArray toNativePath(const QString& path);
// The text to show for a held path: each carried byte becomes U+FFFD.
QString displayPath(const QString& path);

} // namespace platform
