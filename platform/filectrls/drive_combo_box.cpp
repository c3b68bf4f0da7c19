/*
 * Lists drives and keeps the selected row in step with a linked folder list, in both directions. A
 * user's choice goes through chooseDrive() to the folder list, whose directoryChanged() comes back
 * to showDriveOf(). The rows come from a setter or, on first show, from SystemDrives, and rows_
 * keeps the same order as the items, so one index serves both.
 */
#include "platform/filectrls/drive_combo_box.h"

#include "platform/base/error_display.h"
#include "platform/filectrls/directory_list_box.h"
#include "platform/filectrls/glyphs.h"
#include "platform/filectrls/system_drives.h"

#include <QImage>
#include <QPixmap>
#include <map>

namespace platform {

DriveComboBox::DriveComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    setIconSize(QSize(fileGlyphSize, fileGlyphSize));
    // activated fires for the user's choices only, so selecting a row in showDriveOf() does not
    // change the folder.
    connect(this, &QComboBox::activated, this, &DriveComboBox::chooseDrive);
}

DriveComboBox::~DriveComboBox() = default;

void DriveComboBox::setDirList(DirectoryListBox* list) {
    // Otherwise the former list's folder changes would still move this box.
    if (dirList_) disconnect(dirList_, nullptr, this, nullptr);
    dirList_ = list;
    if (dirList_) {
        connect(dirList_, &DirectoryListBox::directoryChanged, this, &DriveComboBox::showDriveOf);
        // The list may have read its folder before it was linked, and that signal is past.
        if (!dirList_->directory().isEmpty()) showDriveOf(dirList_->directory());
    }
}

void DriveComboBox::showEvent(QShowEvent* event) {
    if (!volumesRead_ && !waitingForDrives_) {
        SystemDrives& drives = SystemDrives::instance();
        if (drives.rows()) {
            setRows(*drives.rows());
        } else {
            // Filled when they arrive; the rest of the window works meanwhile.
            waitingForDrives_ = true;
            // waitingForDrives_ stops a second show from connecting again, and connecting before
            // read() means the arrival cannot be missed.
            connect(
                &drives, &SystemDrives::arrived, this,
                [this] {
                    waitingForDrives_ = false;
                    // Rows set by a caller during the wait take precedence over the system's.
                    if (!volumesRead_) setRows(*SystemDrives::instance().rows());
                },
                Qt::SingleShotConnection);
            drives.read();
        }
    }
    QComboBox::showEvent(event);
}

void DriveComboBox::setVolumes(const std::vector<VolumeFacts>& volumes) {
    setRows(driveRows(volumes));
}

void DriveComboBox::setRows(std::vector<DriveRow> rows) {
    volumesRead_ = true;
    rows_ = std::move(rows);
    const QSignalBlocker quiet(this);
    clear();
    // One icon per drive type, shared by its rows.
    std::map<DriveType, QIcon> icons;
    for (const DriveRow& row : rows_) {
        QIcon& icon = icons[row.type];
        if (icon.isNull()) icon = QIcon(QPixmap::fromImage(driveGlyph(row.type)));
        addItem(icon, row.text, row.mountPath);
    }
    // Refilling lost the selection, so the row of the last folder shown is selected again.
    showDriveOf(shownFolder_);
}

void DriveComboBox::showDriveOf(const QString& folder) {
    shownFolder_ = folder;
    const QSignalBlocker quiet(this);
    setCurrentIndex(driveRowOf(rows_, folder));
}

void DriveComboBox::chooseDrive(int row) {
    if (row < 0 || row >= int(rows_.size()) || !dirList_) return;
    // Already on that volume: nothing to change.
    if (driveRowOf(rows_, dirList_->directory()) == row) return;
    const QString mountPath = rows_[row].mountPath;
    reportingErrors([&] { dirList_->setDirectory(mountPath); });
}

} // namespace platform
