#pragma once
// The folder list: the root, each folder down to the current one, then the
// current folder's subfolders, indented by depth. It owns the shared current
// folder: a change makes it the process's current folder, rebuilds the list,
// has the linked file list read it and rewrites the linked folder label. A
// single click or a key only moves the highlight; a double click opens. One
// reading of a folder gives both its subfolders and the file list's entries.

#include "platform/system/folder_handle.h"

#include <QListView>
#include <QPointer>

class QLabel;

namespace platform {

class FileListBox;
class FileMask;
struct FolderListing;
class FolderListModel;
class RowDelegate;

class DirectoryListBox : public QListView {
    Q_OBJECT
    // Object names of the linked controls, resolved by linkFileControls().
    Q_PROPERTY(QString fileList READ fileListName WRITE setFileListName)
    Q_PROPERTY(QString dirLabel READ dirLabelName WRITE setDirLabelName)
    Q_PROPERTY(int itemHeight READ itemHeight WRITE setItemHeight)
public:
    explicit DirectoryListBox(QWidget* parent = nullptr);
    ~DirectoryListBox() override;

    QString fileListName() const { return fileListName_; }
    void setFileListName(const QString& name) { fileListName_ = name; }
    QString dirLabelName() const { return dirLabelName_; }
    void setDirLabelName(const QString& name) { dirLabelName_ = name; }
    int itemHeight() const;
    void setItemHeight(int height);
    void setFileList(FileListBox* list);
    void setDirLabel(QLabel* label);

    QString directory() const { return directory_; }
    // Changes to folder, read on the worker (worker.h). When the system
    // refuses, throws InOutError and leaves the list, the file list and the
    // label on the previous folder; a wait given up throws AbortError.
    void setDirectory(const QString& folder);
    // Starts reading the start folder (current_folder.h) on the worker and
    // shows it once it has been read, unless the user has changed folder by then.
    void startOnCurrentFolder();

    int count() const;
    // The folder of a row, and the row of the current folder.
    QString rowFolder(int row) const;
    int currentFolderRow() const { return currentRow_; }

signals:
    void directoryChanged(const QString& folder);

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void showListing(FolderListing listing);
    FileMask fileMask() const;
    void rebuild(QStringList subfolders);
    void updateLabel();

    FolderListModel* model_;
    RowDelegate* delegate_;
    QString directory_;
    Folder folder_; // the handle that the shown folder was read through
    int currentRow_ = -1;
    QString fileListName_;
    QString dirLabelName_;
    QPointer<FileListBox> fileList_;
    QPointer<QLabel> dirLabel_;
};

} // namespace platform
