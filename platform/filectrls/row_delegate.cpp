#include "platform/filectrls/row_delegate.h"

#include "platform/filectrls/glyphs.h"

#include <QListView>

namespace platform {

void RowDelegate::setUpList(QListView* list) {
    list->setItemDelegate(this);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setUniformItemSizes(true);
    list->setIconSize(QSize(fileGlyphSize, fileGlyphSize));
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QSize RowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.rwidth() += index.data(depthRole).toInt() * indentPerDepth;
    size.setHeight(itemHeight_);
    return size;
}

void RowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const {
    QStyleOptionViewItem indented(option);
    indented.rect.setLeft(option.rect.left() + index.data(depthRole).toInt() * indentPerDepth);
    QStyledItemDelegate::paint(painter, indented, index);
}

} // namespace platform
