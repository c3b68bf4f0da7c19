#include "platform/filectrls/file_mask.h"

namespace platform {

FileMask::FileMask(const QString& mask) : text_(mask) {
    for (const QString& part : mask.split(u';', Qt::SkipEmptyParts)) {
        const QString pattern = part.trimmed();
        if (pattern.isEmpty()) continue;
        // Anchored to the whole name. A "/" is never part of a name, so the
        // conversion's path rules change nothing here.
        QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                              QRegularExpression::CaseInsensitiveOption);
        re.optimize();
        patterns_.push_back(std::move(re));
    }
}

bool FileMask::matches(const QString& fileName) const {
    for (const QRegularExpression& re : patterns_)
        if (re.match(fileName).hasMatch()) return true;
    return false;
}

} // namespace platform
