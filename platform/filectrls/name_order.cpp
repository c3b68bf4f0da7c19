#include "platform/filectrls/name_order.h"

#include "platform/filectrls/case_fold.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// Sorts names by keys that compare as QString::compare(Qt::CaseInsensitive)
// compares the names: one value per UTF-16 unit, each unit folded, and the
// low half of a surrogate pair standing for its whole folded code point.
// Unit is char16_t when no name holds a surrogate (every fold of a BMP
// character stays in the BMP), else char32_t. All keys share one buffer, so a
// large folder costs no allocation per name, and are stored big-endian, so
// that memcmp orders them as their values; false when Unit is too narrow.
template <class Unit> bool sortByFoldedKeys(QStringList& names) {
    struct Ref {
        qsizetype start, length, index;
    };
    std::vector<Unit> keys;
    std::vector<Ref> refs;
    refs.reserve(size_t(names.size()));
    qsizetype total = 0;
    for (const QString& name : names)
        total += name.size();
    keys.reserve(size_t(total));
    for (qsizetype n = 0; n < names.size(); ++n) {
        const QString& name = names[n];
        const char16_t* units = reinterpret_cast<const char16_t*>(name.utf16());
        refs.push_back({qsizetype(keys.size()), name.size(), n});
        char16_t previous = 0;
        for (qsizetype i = 0; i < name.size(); ++i) {
            char32_t c = units[i];
            if (QChar::isLowSurrogate(c) && QChar::isHighSurrogate(previous))
                c = QChar::surrogateToUcs4(previous, units[i]);
            previous = units[i];
            c = caseFolded(c);
            if (sizeof(Unit) == sizeof(char16_t) && c > 0xFFFF) return false;
            keys.push_back(qToBigEndian(Unit(c)));
        }
    }
    const Unit* base = keys.data();
    std::sort(refs.begin(), refs.end(), [&](const Ref& a, const Ref& b) {
        const int c = std::memcmp(base + a.start, base + b.start,
                                  size_t(std::min(a.length, b.length)) * sizeof(Unit));
        if (c != 0) return c < 0;
        if (a.length != b.length) return a.length < b.length;
        return names[a.index] < names[b.index];
    });
    QStringList sorted;
    sorted.reserve(names.size());
    for (const Ref& ref : refs)
        sorted.push_back(std::move(names[ref.index]));
    names = std::move(sorted);
    return true;
}

bool holdsSurrogate(const QStringList& names) {
    for (const QString& name : names)
        for (const QChar c : name)
            if (c.isSurrogate()) return true;
    return false;
}

} // namespace

void sortNames(QStringList& names) {
    if (holdsSurrogate(names) || !sortByFoldedKeys<char16_t>(names))
        sortByFoldedKeys<char32_t>(names);
}

} // namespace platform
