#include "platform/filectrls/row_delegate.h"

#include "platform/filectrls/glyphs.h"

#include <QListView>
#include <QPainter>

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
    // Some styles mark the focused row with a translucent fill laid over its
    // text, which takes the selected text below a readable contrast: the row
    // is drawn without it, and framed by a dotted line in its text's colour.
    const bool focused = indented.state & QStyle::State_HasFocus;
    indented.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, indented, index);
    if (!focused) return;
    const bool selected = indented.state & QStyle::State_Selected;
    painter->save();
    painter->setPen(
        QPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text), 1,
             Qt::DotLine));
    painter->drawRect(QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5));
    painter->restore();
}

} // namespace platform
