/*
 * Reads a modal window into a plain record and answers it from inside its own loop. captureNextBox
 * queues a callback through onNextModal; once the window is up, the callback reads it with
 * readBox, runs the caller's extra step, answers by key or by closing, and notes whether the
 * window went away.
 */
#include "message_box.h"

#include "modal.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

namespace guitest {

ShownBox readBox(QWidget* modal) {
    ShownBox shown;
    shown.title = modal->windowTitle();
    shown.frame = modal->frameGeometry();
    shown.applicationModal = modal->windowModality() == Qt::ApplicationModal;
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box) return shown;
    shown.messageBox = true;
    shown.text = box->text();
    shown.icon = box->icon();
    const QList<QAbstractButton*> buttons = box->buttons();
    shown.buttons = int(buttons.size());
    shown.firstButtonText = buttons.isEmpty() ? QString() : buttons.first()->text();
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    shown.literal = label && label->text() == box->text() && label->textFormat() == Qt::PlainText;
    return shown;
}

// shown is captured by reference and filled later, so it must outlive the wait; answer is copied,
// so a temporary will do.
void captureNextBox(ShownBox& shown, const BoxAnswer& answer) {
    onNextModal(
        [&shown, answer](QWidget* modal) {
            shown = readBox(modal);
            if (answer.mustBeMessageBox) QVERIFY2(shown.messageBox, qPrintable(shown.title));
            if (answer.whileShown) answer.whileShown(modal);
            if (answer.key == Qt::Key_unknown)
                modal->close();
            else
                QTest::keyClick(modal->windowHandle(), answer.key);
            shown.closed = !modal->isVisible();
        },
        answer.timeoutMs);
}

} // namespace guitest
