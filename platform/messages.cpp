#include "platform/messages.h"

#include "platform/sound.h"
#include "platform/transient_parent.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>

namespace platform {

namespace {

// A message box placed in the middle of the primary screen, whatever window it
// belongs to.
class ScreenCentredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* e) override {
        QMessageBox::showEvent(e);
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->geometry();
            const QSize outer = frameGeometry().size(); // the frame, where it is known yet
            // Integer halves; a box larger than the screen starts at its corner.
            move(area.x() + std::max(0, (area.width() - outer.width()) / 2),
                 area.y() + std::max(0, (area.height() - outer.height()) / 2));
        }
    }
};

} // namespace

void showMessage(MessageKind kind, const QString& text, bool beep) {
    const bool warning = kind == MessageKind::Warning;
    if (beep) playSound(Sound::Default);
    ScreenCentredBox box(warning ? QMessageBox::Warning : QMessageBox::Information,
                         warning ? QStringLiteral("Warning") : QStringLiteral("Information"), text,
                         QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    keepOverMainWindow(&box);
    box.exec();
}

} // namespace platform
