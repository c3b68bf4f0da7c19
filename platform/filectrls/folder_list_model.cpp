#include "platform/filectrls/folder_list_model.h"

#include "platform/base/native_path.h"
#include "platform/base/path_syntax.h"
#include "platform/filectrls/folder_reading.h"
#include "platform/filectrls/glyphs.h"
#include "platform/filectrls/row_delegate.h"

#include <QImage>

namespace platform {

void FolderListModel::setFolder(const QString& folder, QStringList subfolders) {
    beginResetModel();
    folder_ = folder;
    root_ = pathRoot(folder);
    path_ = foldersBelowRoot(folder);
    subfolders_ = std::move(subfolders);
    endResetModel();
}

QString FolderListModel::rowFolder(int row) const {
    if (row < 0 || row >= rowCount()) return {};
    // For "/a/b" with subfolders x and y, the current row is 2, so row 3 gives index 3 - 2 - 1 =
    // 0, which is x.
    if (row > currentFolderRow())
        return joinPath(folder_, subfolders_[row - currentFolderRow() - 1]);
    // Row 0 joins no names and gives the root alone; row 1 of "/a/b" gives "/a".
    return root_ + path_.mid(0, row).join(pathSeparator());
}

int FolderListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(path_.size() + 1 + subfolders_.size());
}

QVariant FolderListModel::data(const QModelIndex& index, int role) const {
    const int row = index.row();
    if (!index.isValid() || row >= rowCount()) return {};
    const int current = currentFolderRow();
    switch (role) {
    case Qt::DisplayRole:
        if (row == 0) return displayPath(root_);
        return displayPath(row <= current ? path_[row - 1] : subfolders_[row - current - 1]);
    case Qt::DecorationRole:
        return fileGlyph(row < current    ? FileGlyph::FolderOpen
                         : row == current ? FileGlyph::FolderCurrent
                                          : FileGlyph::FolderClosed);
    case RowDelegate::depthRole:
        // Subfolders are siblings, so they share one depth, a step below the current folder.
        return row <= current ? row : current + 1;
    default:
        return {};
    }
}

} // namespace platform
