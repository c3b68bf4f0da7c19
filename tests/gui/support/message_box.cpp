#include "message_box.h"

#include "modal.h"

#include <QLabel>
#include <QTest>

namespace guitest {

void captureNextBox(ShownBox& shown) {
    onNextModal([&shown](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        shown = {box->windowTitle(), box->text(), box->icon(), int(box->buttons().size()),
                 box->windowModality() == Qt::ApplicationModal,
                 label && label->text() == box->text() && label->textFormat() == Qt::PlainText};
        QTest::keyClick(box->windowHandle(), Qt::Key_Return);
    });
}

} // namespace guitest
