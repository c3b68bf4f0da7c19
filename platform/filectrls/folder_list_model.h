#pragma once
// The rows of the folder list, made on demand from the current folder's path
// and its subfolders: the root, each folder down to the current one, then the
// subfolders. Each row shows its name (displayPath), one shared glyph for its
// kind, and its depth in RowDelegate::depthRole.

#include <QAbstractListModel>
#include <QStringList>

namespace platform {

class FolderListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // folder: an absolute path; subfolders: its subfolders' names, in order.
    void setFolder(const QString& folder, QStringList subfolders);
    // The row of the folder itself.
    int currentFolderRow() const { return int(path_.size()); }
    // The folder that a row stands for, or empty.
    QString rowFolder(int row) const;
    // A subfolder row's name in the current folder, or empty for other rows.
    QString subfolderName(int row) const {
        const int index = row - currentFolderRow() - 1;
        return index >= 0 && index < subfolders_.size() ? subfolders_[index] : QString();
    }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QString folder_;
    QString root_;     // "/" or the drive's root
    QStringList path_; // the folder's names below the root
    QStringList subfolders_;
};

} // namespace platform
