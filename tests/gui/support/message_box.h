#pragma once
// Reads a shown message box from a test, then closes it.

#include <QMessageBox>
#include <QString>

namespace guitest {

// What a message box showed.
struct ShownBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    bool applicationModal = false;
    bool literal = false; // the text label shows the text as it is, never as markup
};

// Waits for the next modal window (see onNextModal), which must be a message
// box, remembers what it showed and closes it with Enter.
void captureNextBox(ShownBox& shown);

} // namespace guitest
