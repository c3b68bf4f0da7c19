#pragma once
// A form's controls in creation order, depth first: the order in which a
// classic form applies its layout and looks for default buttons and access keys.

#include <QObject>
#include <QWidget>

namespace platform {

// Calls f on every control under parent (windows of their own excluded) until
// f returns true; returns whether it did.
template <class F> bool forEachInCreationOrder(const QObject* parent, F&& f) {
    for (QObject* child : parent->children()) {
        if (auto* w = qobject_cast<QWidget*>(child)) {
            if (w->isWindow()) continue;
            if (f(w) || forEachInCreationOrder(w, f)) return true;
        }
    }
    return false;
}

} // namespace platform
