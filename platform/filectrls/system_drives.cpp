/*
 * A direct call or a window's first paint leads to read(), which lets only the first request
 * through. The worker function returns the rows. The callback stores them before it emits
 * arrived(), so slots find rows() filled.
 */
#include "platform/filectrls/system_drives.h"

#include "platform/filectrls/drives.h"
#include "platform/system/worker.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace platform {

namespace {

// Starts the read when its window has been painted, then goes.
class AfterFirstPaint : public QObject {
public:
    explicit AfterFirstPaint(QWidget* window) : QObject(window) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Paint && watched == parent()) {
            watched->removeEventFilter(this);
            // Queued: the paint and its flush to the screen come first.
            QTimer::singleShot(0, &SystemDrives::instance(), &SystemDrives::read);
            deleteLater();
        }
        return false;
    }
};

} // namespace

SystemDrives& SystemDrives::instance() {
    // The QPointer turns null when the application deletes its child, so a later call never
    // returns a dangling object.
    static QPointer<SystemDrives> drives;
    if (!drives) drives = new SystemDrives(QCoreApplication::instance());
    return *drives;
}

void SystemDrives::read() {
    // A repeated call brings no second arrived(): late callers check rows() first.
    if (started_) return;
    started_ = true;
    besideGuiThreadThen<std::vector<DriveRow>>(
        this, [] { return systemDriveRows(); },
        [this](std::vector<DriveRow> rows) {
            rows_ = std::move(rows);
            emit arrived();
        });
}

void SystemDrives::readAfterFirstPaint(QWidget* window) {
    // The window owns the filter, so one destroyed unpainted takes it along.
    if (!started_ && window) new AfterFirstPaint(window);
}

} // namespace platform
