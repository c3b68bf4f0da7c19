#pragma once
// Reads a shown message box from a test, then closes it.

#include <QMessageBox>
#include <QRect>
#include <QString>
#include <functional>

namespace guitest {

// What a modal window showed; one that is no message box has only its title.
struct ShownBox {
    QString title;
    bool messageBox = false;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    QString firstButtonText;
    bool applicationModal = false;
    bool literal = false; // the text label shows the text as it is, never as markup
    QRect frame;
    bool closed = false; // hidden once answered
};

ShownBox readBox(QWidget* modal);

struct BoxAnswer {
    Qt::Key key = Qt::Key_Return; // Qt::Key_unknown: close the window instead
    int timeoutMs = 5000;
    bool mustBeMessageBox = true; // fails the test when the window is another kind
    // Runs while the window is still shown, after it was read.
    std::function<void(QWidget* modal)> whileShown = {};
};

// Waits for the next modal window (see onNextModal), remembers what it showed
// and answers it.
void captureNextBox(ShownBox& shown, const BoxAnswer& answer = {});

} // namespace guitest
