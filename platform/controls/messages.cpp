#include "platform/controls/messages.h"

#include "platform/controls/screen_centre.h"
#include "platform/system/sound.h"

#include <QApplication>
#include <QMessageBox>
#include <QShowEvent>

namespace platform {

namespace {

// A message box placed in the middle of the primary screen by its outer size,
// whatever window it belongs to, as the main window is.
class ScreenCentredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* e) override {
        QMessageBox::showEvent(e);
        placement_.shown(this);
    }
    bool event(QEvent* e) override {
        if (e->type() == QEvent::WindowActivate) placement_.activated(this);
        return QMessageBox::event(e);
    }

private:
    FramedPlacement placement_{&centreOnScreen};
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
    box.exec();
}

} // namespace platform
