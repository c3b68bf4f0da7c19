#include "platform/filectrls/directory_list_box.h"

#include "platform/error_display.h"
#include "platform/filectrls/current_folder.h"
#include "platform/filectrls/file_list_box.h"
#include "platform/filectrls/file_mask.h"
#include "platform/filectrls/folder_label.h"
#include "platform/filectrls/folder_list_model.h"
#include "platform/filectrls/folder_reading.h"
#include "platform/filectrls/row_delegate.h"
#include "platform/native_path.h"

#include <QLabel>
#include <QMouseEvent>

namespace platform {

DirectoryListBox::DirectoryListBox(QWidget* parent)
    : QListView(parent), model_(new FolderListModel(this)), delegate_(new RowDelegate(this)) {
    setModel(model_);
    delegate_->setUpList(this);
}

DirectoryListBox::~DirectoryListBox() = default;

int DirectoryListBox::itemHeight() const {
    return delegate_->itemHeight();
}

void DirectoryListBox::setItemHeight(int height) {
    delegate_->setItemHeight(height);
    doItemsLayout();
}

void DirectoryListBox::setFileList(FileListBox* list) {
    fileList_ = list;
}

void DirectoryListBox::setDirLabel(QLabel* label) {
    dirLabel_ = label;
    updateLabel();
}

void DirectoryListBox::setDirectory(const QString& folder) {
    changeCurrentFolder(folder);
    showFolder(currentFolder());
}

void DirectoryListBox::showCurrentFolder() {
    showFolder(currentFolder());
}

void DirectoryListBox::showFolder(const QString& folder) {
    directory_ = folder;
    // One pass over the folder: the file list takes its files from it.
    FolderEntries found =
        readFolder(folder, fileList_ ? fileList_->fileMask() : FileMask(QString()));
    rebuild(std::move(found.folders));
    if (fileList_) fileList_->showEntries(directory_, std::move(found.files));
    updateLabel();
    emit directoryChanged(directory_);
}

void DirectoryListBox::rebuild(QStringList subfolders) {
    model_->setFolder(directory_, std::move(subfolders));
    currentRow_ = model_->currentFolderRow();
    const QModelIndex current = model_->index(currentRow_, 0);
    setCurrentIndex(current);
    scrollTo(current);
}

void DirectoryListBox::updateLabel() {
    if (!dirLabel_ || directory_.isEmpty()) return;
    dirLabel_->setText(shortenFolderLabel(displayPath(directory_), width(), dirLabel_->font()));
    dirLabel_->adjustSize();
}

int DirectoryListBox::count() const {
    return model_->rowCount();
}

QString DirectoryListBox::rowFolder(int row) const {
    return model_->rowFolder(row);
}

int DirectoryListBox::currentRow() const {
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.row() : -1;
}

void DirectoryListBox::mouseDoubleClickEvent(QMouseEvent* e) {
    QListView::mouseDoubleClickEvent(e);
    if (e->button() != Qt::LeftButton) return;
    const QModelIndex index = indexAt(e->position().toPoint());
    if (!index.isValid() || index.row() == currentRow_) return;
    const QString folder = rowFolder(index.row());
    reportingErrors([&] { setDirectory(folder); });
}

} // namespace platform
