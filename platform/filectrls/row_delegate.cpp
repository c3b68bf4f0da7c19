#include "platform/filectrls/row_delegate.h"

namespace platform {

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
