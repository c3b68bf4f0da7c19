#include "platform/filectrls/file_mask.h"

#include "platform/filectrls/case_fold.h"

#include <QStringList>

namespace platform {

namespace {

// The folded code point at s[i], i moved past it.
char32_t nextFolded(QStringView s, qsizetype& i) {
    char32_t c = s[i++].unicode();
    if (QChar::isHighSurrogate(c) && i < s.size() && s[i].isLowSurrogate())
        c = QChar::surrogateToUcs4(char16_t(c), s[i++].unicode());
    return caseFolded(c);
}

// Wildcard match with one point to come back to: the latest "*" and where in
// the name it last began to stand; linear in practice, never exponential.
bool wildcardMatch(const std::u32string& pattern, QStringView name) {
    size_t p = 0;
    qsizetype n = 0;
    size_t starAt = std::u32string::npos;
    qsizetype starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == U'*') {
            starAt = ++p;
            starName = n;
            continue;
        }
        if (p < pattern.size()) {
            qsizetype next = n;
            const char32_t c = nextFolded(name, next);
            if (pattern[p] == U'?' || pattern[p] == c) {
                ++p;
                n = next;
                continue;
            }
        }
        if (starAt == std::u32string::npos) return false;
        p = starAt;
        nextFolded(name, starName); // the "*" takes one more character
        n = starName;
    }
    while (p < pattern.size() && pattern[p] == U'*')
        ++p;
    return p == pattern.size();
}

} // namespace

FileMask::FileMask(const QString& mask) {
    for (const QString& part : mask.split(u';', Qt::SkipEmptyParts)) {
        const QString pattern = part.trimmed();
        if (pattern.isEmpty()) continue;
        std::u32string codes;
        for (qsizetype i = 0; i < pattern.size();)
            codes.push_back(nextFolded(pattern, i));
        patterns_.push_back(std::move(codes));
    }
}

bool FileMask::matches(const QString& fileName) const {
    for (const std::u32string& pattern : patterns_)
        if (wildcardMatch(pattern, fileName)) return true;
    return false;
}

} // namespace platform
