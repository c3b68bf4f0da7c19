/*
 * Nothing is cached: each call reads the environment and looks at the disk again, so a changed
 * variable counts from the next call on.
 */
#include "corpus.h"

#include <QFileInfo>
#include <stdexcept>

namespace testcorpus {

QString folder() {
    const QString fromEnvironment = qEnvironmentVariable("DUOMIRA_CORPUS");
    return fromEnvironment.isEmpty() ? QStringLiteral(DUOMIRA_CORPUS_DIR) : fromEnvironment;
}

QString missing() {
    const QString dir = folder();
    if (QFileInfo(dir).isDir()) return {};
    return QStringLiteral("the test corpus is missing: no folder %1 (set DUOMIRA_CORPUS, or "
                          "CORPUS_DIR when configuring)")
        .arg(dir);
}

QString file(const QString& relativePath) {
    // Only the folder is checked here; opening a file that it lacks fails at the caller.
    if (const QString why = missing(); !why.isEmpty()) throw std::runtime_error(why.toStdString());
    return folder() + u'/' + relativePath;
}

} // namespace testcorpus
