#pragma once
// The file list: the files of one folder that match a mask, in one
// case-insensitive order, with a single selection. Every selection the user
// makes (each click on an entry, the selected one included, and each keyboard
// move) is notified by selectionClick(); reading a folder notifies nothing.
// Only the left button selects. A linked file-name box shows the selected
// name, or the mask. Names are held by their bytes (fromNativePath) and shown
// through displayPath().

#include "platform/filectrls/file_mask.h"
#include "platform/system/folder_handle.h"

#include <QListView>
#include <QPointer>

class QLineEdit;

namespace platform {

class FileListModel;
class RowDelegate;

class FileListBox : public QListView {
    Q_OBJECT
    Q_PROPERTY(QString mask READ mask WRITE setMask)
    Q_PROPERTY(bool showGlyphs READ showGlyphs WRITE setShowGlyphs)
    Q_PROPERTY(int itemHeight READ itemHeight WRITE setItemHeight)
    // The object name of the file-name box, resolved by linkFileControls().
    Q_PROPERTY(QString fileEdit READ fileEditName WRITE setFileEditName)
public:
    explicit FileListBox(QWidget* parent = nullptr);
    ~FileListBox() override;

    QString mask() const;
    const FileMask& fileMask() const { return fileMask_; }
    // A new mask re-reads a folder that has been read.
    void setMask(const QString& mask);
    bool showGlyphs() const;
    void setShowGlyphs(bool on);
    int itemHeight() const;
    void setItemHeight(int height);
    QString fileEditName() const { return fileEditName_; }
    void setFileEditName(const QString& name) { fileEditName_ = name; }
    void setFileEdit(QLineEdit* edit);

    QString directory() const { return directory_; }
    // Reads folder on the worker (worker.h): the list and its selection are
    // emptied and filled again, and the file-name box shows the mask. No
    // notification. A folder that cannot be read lists nothing; a wait given up
    // throws AbortError and changes nothing.
    void setDirectory(const QString& folder);
    // As setDirectory(), with the matching files of an open folder already read
    // (sorted).
    void showEntries(Folder folder, QStringList files);

    int count() const;
    QString entry(int row) const;
    QStringList entries() const;
    // The selected row, or -1.
    int selectedRow() const;
    // The folder joined with the selected entry, or empty without a selection.
    QString selectedPath() const;
    // The selected entry in the folder that was read, to be opened relative to
    // it; no folder without a selection.
    FolderFile selectedFile() const;

signals:
    void selectionClick();

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    void read();
    void setNames(QStringList names);
    void notifySelection();
    void rewriteFileEdit();

    FileListModel* model_;
    RowDelegate* delegate_;
    QString mask_;
    FileMask fileMask_;
    QString directory_;
    Folder folder_; // the handle that the list was read through
    bool read_ = false;
    bool pressedOnEntry_ = false;
    int editRow_ = -1; // the row that the file-name box names; -1: the mask
    QString fileEditName_;
    QPointer<QLineEdit> fileEdit_;
};

} // namespace platform
