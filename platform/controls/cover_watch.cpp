/*
 * Collects the widgets stacked over one widget, at its own level and at each ancestor's up to the
 * window, and filters their events and the ancestors'. Changes of place, size, visibility or
 * stacking end in changed(), after which a listener can ask covered() for the region.
 */
#include "platform/controls/cover_watch.h"

#include <QChildEvent>
#include <QEvent>
#include <QWidget>

namespace platform {

CoverWatch::CoverWatch(QWidget* widget) : QObject(widget), widget_(widget) {
    for (QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        QWidget* parent = w->parentWidget();
        if (!parent) break;
        parent->installEventFilter(this);
        ancestors_.append(parent);
        const QObjectList& siblings = parent->children();
        // Children are drawn in list order, so with children a, w, b, c only b and c lie above w.
        for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i)
            if (siblings[i]->isWidgetType()) watch(static_cast<QWidget*>(siblings[i]));
    }
}

void CoverWatch::watch(QWidget* above) {
    above->installEventFilter(this);
    above_.append(above);
}

QRegion CoverWatch::covered() const {
    QWidget* window = widget_->window();
    QRegion covered;
    for (const QPointer<QWidget>& w : above_)
        if (w && w->isVisible() && !w->isWindow())
            covered += QRect(w->parentWidget()->mapTo(window, w->pos()), w->size());
    // From window to widget coordinates: a cover at x = 30 over a widget at x = 20 starts at 10.
    covered.translate(-widget_->mapTo(window, QPoint(0, 0)));
    return covered & widget_->rect();
}

bool CoverWatch::eventFilter(QObject* watched, QEvent* e) {
    const QEvent::Type type = e->type();
    if (type == QEvent::ChildAdded) {
        // A child added to an ancestor comes last, over the widget.
        QObject* child = static_cast<QChildEvent*>(e)->child();
        // Widgets in above_ report their own new children here too; those are ignored.
        if (!child->isWidgetType() || !ancestors_.contains(watched)) return false;
        watch(static_cast<QWidget*>(child));
    }
    if (type == QEvent::Show || type == QEvent::Hide || type == QEvent::Move ||
        type == QEvent::Resize || type == QEvent::ZOrderChange || type == QEvent::ChildAdded)
        emit changed();
    return false;
}

} // namespace platform
