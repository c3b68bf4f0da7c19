#pragma once
// Draws the rows of the file-system lists: a fixed height, and an indent by
// the row's depth (the folder list's tree).

#include <QStyledItemDelegate>

class QListView;

namespace platform {

class RowDelegate : public QStyledItemDelegate {
public:
    // The role holding a row's depth; rows without it are not indented.
    static constexpr int depthRole = Qt::UserRole + 1;
    static constexpr int indentPerDepth = 8;

    explicit RowDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

    // Makes list draw its rows with this delegate, as the file-system lists
    // do: one row selected at a time, no editing, rows of one height with room
    // for a glyph, no horizontal scroll bar.
    void setUpList(QListView* list);

    int itemHeight() const { return itemHeight_; }
    void setItemHeight(int height) { itemHeight_ = height; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    int itemHeight_ = 16;
};

} // namespace platform
