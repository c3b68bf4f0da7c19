#pragma once
// The folder label's text: the full path, or a shortened form that fits a width.

#include <QString>
#include <functional>

class QFont;

namespace platform {

// Tries, in order, the full path; "..." and the separator in place of one, two,
// ... leading folders after the root ("/.../b/c", "C:\...\Garden\Roses"); the
// root dropped (".../last"); and last of all the final folder's name alone,
// which is returned even when it does not fit. A root stays itself ("/", "C:\").
// widthOf measures a text in pixels.
QString shortenFolderLabel(const QString& folder, int maxWidth,
                           const std::function<int(const QString&)>& widthOf);

// The same, measured in font.
QString shortenFolderLabel(const QString& folder, int maxWidth, const QFont& font);

} // namespace platform
