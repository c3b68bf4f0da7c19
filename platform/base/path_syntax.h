#pragma once
// How an absolute folder path is built on this system: its root ("/", or a
// drive such as "C:\" on Windows), the separator between its folders, and
// whether one path lies in another. One implementation per platform.

#include <QString>
#include <QStringList>

namespace platform {

// The separator between a path's folders: '/' or '\'.
QChar pathSeparator();

// Every character that ends a path's folder or drive part: "/"; "\/:" on Windows.
QString pathDelimiters();

// The root of an absolute path, with its separator: "/", "C:\", "\\server\share\".
QString pathRoot(const QString& path);

// The folders of an absolute path below its root, in order, without empty parts.
QStringList foldersBelowRoot(const QString& path);

// Whether path is folder or lies below it, compared as the system compares
// names (case matters on POSIX, not for Windows drives).
bool isAtOrBelow(const QString& path, const QString& folder);

// folder and name joined by pathSeparator(); none is added when folder already
// ends in one.
QString joinPath(const QString& folder, const QString& name);

} // namespace platform
