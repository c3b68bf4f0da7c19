#pragma once
// Files by their native names, whatever the bytes: on POSIX a name need not
// be UTF-8, which QFile and QTemporaryDir cannot reach.

#include <QByteArray>
#include <QString>

namespace guitest {

// Whether a file name may be any bytes (POSIX), not only text (Windows: UTF-16).
bool namesAreBytes();

// Writes bytes to path, made or emptied (on POSIX readable and writable by its
// owner only).
bool writeFile(const QString& path, const QByteArray& bytes);

// Removes a folder and everything in it.
void removeTree(const QString& path);

} // namespace guitest
