#include "platform/controls/scroll_box.h"

#include "platform/controls/frame_presenter.h"
#include "platform/controls/scroll_geometry.h"

#include <QChildEvent>
#include <QScrollBar>
#include <QStyle>

namespace platform {

ScrollBox::ScrollBox(QWidget* parent) : QAbstractScrollArea(parent), contents_(new QWidget) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    // Not a tab stop; the box shows its parent's face colour behind the views.
    setFocusPolicy(Qt::NoFocus);
    viewport()->setBackgroundRole(QPalette::Window);
    contents_->setParent(viewport());
    contents_->setObjectName(QStringLiteral("qt_scrollbox_contents"));
    contents_->installEventFilter(this);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Where the display presents whole frames, the views' flips go through it.
    new FramePresenter(viewport(), contents_);
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        // Dragging the thumb moves the views only when it is released.
        bar->setTracking(false);
        bar->setSingleStep(arrowStepPx);
    }
}

ScrollBox::~ScrollBox() {
    // The views go with the box: no range to work out any more.
    updating_ = true;
    contents_->removeEventFilter(this);
}

bool ScrollBox::counts(const QWidget* view) const {
    // Before the box is first shown, every view that is not explicitly hidden
    // will show with it.
    if (!view->isHidden()) return true;
    return !view->testAttribute(Qt::WA_WState_ExplicitShowHide) && !contents_->isVisible();
}

void ScrollBox::updateScrollRange() {
    if (updating_) return;
    updating_ = true;
    QList<QRect> views;
    for (QObject* child : contents_->children())
        if (child->isWidgetType() && counts(static_cast<QWidget*>(child)))
            views.append(static_cast<QWidget*>(child)->geometry());
    extent_ = scrollExtent(views);

    const int edge = frameWidth();
    const QSize client(width() - 2 * edge, height() - 2 * edge);
    int barThickness = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    if (style()->styleHint(QStyle::SH_ScrollView_FrameOnlyAroundContents, nullptr, this))
        barThickness += style()->pixelMetric(QStyle::PM_ScrollView_ScrollBarSpacing, nullptr, this);
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    const ScrollGeometry g = scrollGeometry(extent_, client, barThickness);

    setHorizontalScrollBarPolicy(g.horizontalBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(g.verticalBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // A shrinking range pulls a position beyond its new end back to it.
    h->setRange(0, g.maximum.x());
    v->setRange(0, g.maximum.y());
    h->setPageStep(g.visible.width());
    v->setPageStep(g.visible.height());
    contents_->setGeometry(-h->value(), -v->value(), qMax(extent_.width(), g.visible.width()),
                           qMax(extent_.height(), g.visible.height()));
    updating_ = false;
}

bool ScrollBox::event(QEvent* e) {
    const bool result = QAbstractScrollArea::event(e);
    switch (e->type()) {
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::StyleChange:
        updateScrollRange();
        break;
    default:
        break;
    }
    return result;
}

bool ScrollBox::eventFilter(QObject* watched, QEvent* e) {
    if (watched == contents_) {
        if (e->type() == QEvent::ChildAdded || e->type() == QEvent::ChildRemoved) {
            QObject* child = static_cast<QChildEvent*>(e)->child();
            if (child->isWidgetType()) {
                // A removed child may be half destroyed: leave its filters alone.
                if (e->type() == QEvent::ChildAdded) child->installEventFilter(this);
                updateScrollRange();
            }
        }
        return QAbstractScrollArea::eventFilter(watched, e);
    }
    if (watched->parent() == contents_) {
        switch (e->type()) {
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::Show:
        case QEvent::Hide:
            updateScrollRange();
            break;
        default:
            break;
        }
    }
    return QAbstractScrollArea::eventFilter(watched, e);
}

void ScrollBox::scrollContentsBy(int, int) {
    contents_->move(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
}

} // namespace platform
