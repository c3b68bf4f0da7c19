#pragma once
// Shared by the blink benchmark: a watch on the two picture views' paints, and
// one blink step run to its repaint on the real main window.

#include "main_window/form1.h"
#include "platform/controls/image_view.h"
#include "support/jpeg/jpeg_writer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace blinkbench {

// Counts the paints of the two views and keeps what the last one covered.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(TForm1* form) {
        form->Image1->installEventFilter(this);
        form->Image2->installEventFilter(this);
    }
    long paints = 0;
    QObject* lastPainted = nullptr;
    QRect lastRect;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++paints;
            lastPainted = watched;
            lastRect = static_cast<QPaintEvent*>(e)->region().boundingRect();
        }
        return false;
    }
};

// One blink step: the tick's handler, then the message loop until the view
// that came to the front has been painted. A step that paints nothing would
// time nothing, so it ends the benchmark.
inline void blinkStep(TForm1* form, PaintWatch& watch) {
    const long before = watch.paints;
    form->Timer1Timer();
    QObject* front = ShowingPicture1 ? form->Image1 : form->Image2;
    for (int spins = 0; watch.paints == before || watch.lastPainted != front; ++spins) {
        if (spins == 100000) {
            std::fputs("a blink step did not repaint the view in front\n", stderr);
            std::exit(2);
        }
        QCoreApplication::processEvents();
    }
}

} // namespace blinkbench
