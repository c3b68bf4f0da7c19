#pragma once
// The system's drive rows (drives.h), read once on a thread beside the GUI
// thread: a table of 30,000 mounts takes the kernel a tenth of a second to
// write, which neither the first paint nor the chooser's opening waits for.
// The read starts after the main window's first paint, or when a drive box is
// first shown, whichever comes first.

#include "platform/filectrls/volumes.h"

#include <QObject>
#include <optional>
#include <vector>

class QWidget;

namespace platform {

class SystemDrives : public QObject {
    Q_OBJECT
public:
    // The application's, made at the first call.
    static SystemDrives& instance();

    // Starts the read, unless it was started.
    void read();
    // Starts the read once window has been painted for the first time.
    void readAfterFirstPaint(QWidget* window);

    // The rows, once they have arrived.
    const std::optional<std::vector<DriveRow>>& rows() const { return rows_; }

signals:
    void arrived();

private:
    using QObject::QObject;

    bool started_ = false;
    std::optional<std::vector<DriveRow>> rows_;
};

} // namespace platform
