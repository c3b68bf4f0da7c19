#include "platform/filectrls/directory_list_box.h"

#include "platform/filectrls/current_folder.h"
#include "platform/filectrls/file_list_box.h"
#include "platform/filectrls/folder_label.h"
#include "platform/filectrls/folder_reading.h"
#include "platform/filectrls/glyphs.h"
#include "platform/filectrls/report_error.h"
#include "platform/filectrls/row_delegate.h"

#include <QImage>
#include <QLabel>
#include <QMouseEvent>

namespace platform {

namespace {

constexpr int folderRole = Qt::UserRole;

QListWidgetItem* folderItem(const QString& text, const QString& folder, int depth,
                            FileGlyph glyph) {
    auto* item = new QListWidgetItem(text);
    item->setData(folderRole, folder);
    item->setData(RowDelegate::depthRole, depth);
    item->setData(Qt::DecorationRole, fileGlyph(glyph));
    return item;
}

} // namespace

DirectoryListBox::DirectoryListBox(QWidget* parent)
    : QListWidget(parent), delegate_(new RowDelegate(this)) {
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
    rebuild();
    if (fileList_) fileList_->setDirectory(directory_);
    updateLabel();
    emit directoryChanged(directory_);
}

void DirectoryListBox::rebuild() {
    clear();
    const QStringList path = directory_.split(u'/', Qt::SkipEmptyParts);
    addItem(folderItem(QStringLiteral("/"), QStringLiteral("/"), 0,
                       path.isEmpty() ? FileGlyph::FolderCurrent : FileGlyph::FolderOpen));
    QString folder;
    for (qsizetype i = 0; i < path.size(); ++i) {
        folder += u'/' + path[i];
        addItem(
            folderItem(path[i], folder, int(i) + 1,
                       i + 1 == path.size() ? FileGlyph::FolderCurrent : FileGlyph::FolderOpen));
    }
    currentRow_ = count() - 1;
    const int childDepth = int(path.size()) + 1;
    for (const QString& name : subfolders(directory_))
        addItem(folderItem(name, joinPath(directory_, name), childDepth, FileGlyph::FolderClosed));
    setCurrentRow(currentRow_);
    scrollToItem(item(currentRow_));
}

void DirectoryListBox::updateLabel() {
    if (!dirLabel_ || directory_.isEmpty()) return;
    dirLabel_->setText(shortenFolderLabel(directory_, width(), dirLabel_->font()));
    dirLabel_->adjustSize();
}

QString DirectoryListBox::rowFolder(int row) const {
    const QListWidgetItem* it = item(row);
    return it ? it->data(folderRole).toString() : QString();
}

void DirectoryListBox::mouseDoubleClickEvent(QMouseEvent* e) {
    QListWidget::mouseDoubleClickEvent(e);
    if (e->button() != Qt::LeftButton) return;
    const QModelIndex index = indexAt(e->position().toPoint());
    if (!index.isValid() || index.row() == currentRow_) return;
    const QString folder = rowFolder(index.row());
    reportingErrors([&] { setDirectory(folder); });
}

} // namespace platform
