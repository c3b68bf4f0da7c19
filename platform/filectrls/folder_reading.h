#pragma once
// Reading a folder for the file-system controls: hidden entries (a leading ".")
// and system entries (anything that is neither a regular file nor a folder, a
// broken link included) are left out; names come in one case-insensitive order.

#include <QStringList>

namespace platform {

class FileMask;

// The regular files of folder whose names match mask.
QStringList matchingFiles(const QString& folder, const FileMask& mask);

// The folders inside folder, without "." and "..".
QStringList subfolders(const QString& folder);

// Alphabetical without regard to case; names that differ only in case keep a
// fixed order between them.
bool nameLess(const QString& a, const QString& b);
void sortNames(QStringList& names);

// folder and name joined by "/"; none is added when folder already ends in one.
QString joinPath(const QString& folder, const QString& name);

} // namespace platform
