#include "message_box.h"

#include "modal.h"

#include <QTest>

namespace guitest {

void captureNextBox(ShownBox& shown) {
    onNextModal([&shown](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        shown = {box->windowTitle(), box->text(), box->icon(), int(box->buttons().size()),
                 box->windowModality() == Qt::ApplicationModal};
        QTest::keyClick(box->windowHandle(), Qt::Key_Return);
    });
}

} // namespace guitest
