#pragma once
// A file list's mask: wildcard patterns separated by ";" ("*.bmp;*.jpg"),
// matched against a whole file name without regard to case. "*" stands for
// any run of characters, "?" for one; every other character for itself.

#include <QString>
#include <string>
#include <vector>

namespace platform {

class FileMask {
public:
    explicit FileMask(const QString& mask = QStringLiteral("*"));
    bool matches(const QString& fileName) const;
    // True when no name can match (a mask without patterns).
    bool matchesNothing() const { return patterns_.empty(); }

private:
    std::vector<std::u32string> patterns_; // code points, case-folded
};

} // namespace platform
