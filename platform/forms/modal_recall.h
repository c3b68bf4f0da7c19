#pragma once
// A modal window that the window manager minimised all the same (some offer
// a minimise button on every dialog) leaves the windows it blocks dead to
// input with nothing on the screen to answer. While it is minimised, a click
// on one of those windows or their activation brings it back, raised and
// active, over them.

#include <QObject>
#include <QPointer>
#include <memory>

class QWidget;

namespace platform {

// Watches for as long as it lives; made for the span of one modal loop.
class ModalRecall : public QObject {
public:
    explicit ModalRecall(QWidget* modal);
    ~ModalRecall() override;
    ModalRecall(const ModalRecall&) = delete;
    ModalRecall& operator=(const ModalRecall&) = delete;

    // What a window system reports of a window other than the modal one: the
    // user clicked it or it was activated. Restores the modal window if it is
    // minimised (later, from the event loop).
    void turnedToOther();

private:
    class NativeWatch;
    QPointer<QWidget> modal_;
    std::unique_ptr<NativeWatch> native_;
};

} // namespace platform
