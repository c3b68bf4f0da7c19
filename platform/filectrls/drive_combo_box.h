#pragma once
// The drive box: a drop-down list of the mounted volumes that map onto drives,
// showing the current folder's volume. Choosing another volume takes effect at
// once through the linked folder list; a refusal goes to the error display and
// the box stays on the chosen volume. Each row's data (currentData()) is the
// mount path of its volume, on Windows its drive ("C:").

#include "platform/filectrls/volumes.h"

#include <QComboBox>
#include <QPointer>

namespace platform {

class DirectoryListBox;

class DriveComboBox : public QComboBox {
    Q_OBJECT
    // The object name of the folder list, resolved by linkFileControls().
    Q_PROPERTY(QString dirList READ dirListName WRITE setDirListName)
public:
    // Takes the system's drives (system_drives.h) when first shown, unless
    // given rows before, or as soon as they arrive; shows no row until it is
    // shown a folder.
    explicit DriveComboBox(QWidget* parent = nullptr);
    ~DriveComboBox() override;

    QString dirListName() const { return dirListName_; }
    void setDirListName(const QString& name) { dirListName_ = name; }
    void setDirList(DirectoryListBox* list);

    // Replaces the rows (seams for volumes and drives that this machine lacks).
    void setVolumes(const std::vector<VolumeFacts>& volumes);
    void setRows(std::vector<DriveRow> rows);
    // Shows the row of folder's volume, changing nothing else.
    void showDriveOf(const QString& folder);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void chooseDrive(int row);

    bool volumesRead_ = false;
    bool waitingForDrives_ = false;
    std::vector<DriveRow> rows_;
    QString shownFolder_;
    QString dirListName_;
    QPointer<DirectoryListBox> dirList_;
};

} // namespace platform
