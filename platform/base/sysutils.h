#pragma once
// Conversions and path helpers of the platform's standard library.

#include <QtGlobal>

class QString;

namespace platform {

// The whole number that text spells: blanks (spaces only) before it, then either
// decimal with an optional sign within the 32-bit range, or hexadecimal after
// "$", "x", "X", "0x" or "0X" with at most 8 significant digits read as two's
// complement. Nothing may follow the digits. Throws ConvertError
// "'<text>' is not a valid integer value" with the text as given.
int StrToInt(const QString& text);

// The name part of a path: everything after the last of pathDelimiters() ("/";
// "\", "/" and the drive's ":" on Windows): the whole path when it has none,
// empty when it ends in one.
QString ExtractFileName(const QString& path);

// A timer interval from tenths of a second: tenths x 100 in wrapping 32-bit
// arithmetic, the 32 bits read as unsigned (-1 gives 4294967196).
quint32 tenthsToIntervalMs(int tenths);

} // namespace platform
