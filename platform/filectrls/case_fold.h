#pragma once
// One case folding for everything that compares names without case: the mask
// match and the order of the lists must agree on what is the same letter.

#include <QChar>

namespace platform {

inline char32_t caseFolded(char32_t c) {
    if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
    return QChar::toCaseFolded(c);
}

} // namespace platform
