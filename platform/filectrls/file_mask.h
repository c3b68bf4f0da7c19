#pragma once
// A file list's mask: wildcard patterns separated by ";" ("*.bmp;*.jpg"),
// matched against a whole file name without regard to case.

#include <QRegularExpression>
#include <QString>
#include <vector>

namespace platform {

class FileMask {
public:
    explicit FileMask(const QString& mask = QStringLiteral("*"));
    bool matches(const QString& fileName) const;
    const QString& text() const { return text_; }

private:
    QString text_;
    std::vector<QRegularExpression> patterns_;
};

} // namespace platform
