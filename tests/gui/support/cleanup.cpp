/*
 * Closes the visible top-level windows one by one, collecting their names, and fails only
 * afterwards, so that one message lists them all.
 */
#include "cleanup.h"

#include "modal.h"

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <algorithm>

namespace guitest {

void verifyCleanUp() {
    QVERIFY2(modalHandled(), "a modal window that the test waited for never came");
    // Closing one window may close or delete others: look again after each.
    QStringList leftOpen;
    // The limit ends the loop even if closing windows keeps bringing up new ones.
    for (int round = 0; round < 100; ++round) {
        const QWidgetList windows = QApplication::topLevelWidgets();
        const auto open = std::find_if(windows.begin(), windows.end(),
                                       [](const QWidget* w) { return w->isVisible(); });
        if (open == windows.end()) break;
        QWidget* w = *open;
        leftOpen << QStringLiteral("%1 \"%2\" (%3)")
                        .arg(QString::fromLatin1(w->metaObject()->className()), w->windowTitle(),
                             w->objectName());
        // A window may refuse to close; hiding it keeps the next round from finding it again.
        if (!w->close()) w->hide();
    }
    QVERIFY2(leftOpen.isEmpty(),
             qPrintable(QStringLiteral("windows left open: ") + leftOpen.join(u", ")));
}

} // namespace guitest
