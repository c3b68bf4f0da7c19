/*
 * Resizes a text label to its size hint, through one helper that does nothing while auto size is
 * off.
 */
#include "platform/controls/label.h"

#include <QEvent>

namespace platform {

Label::Label(QWidget* parent) : QLabel(parent) {}

Label::~Label() = default;

void Label::setAutoSize(bool on) {
    autoSize_ = on;
    applyAutoSize();
}

void Label::applyAutoSize() {
    if (autoSize_) resize(sizeHint());
}

void Label::changeEvent(QEvent* e) {
    // The base class goes first, since it drops the cached size hint that applyAutoSize() reads.
    QLabel::changeEvent(e);
    if (e->type() == QEvent::FontChange) applyAutoSize();
}

} // namespace platform
