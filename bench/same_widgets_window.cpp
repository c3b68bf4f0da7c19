// The start-up baseline of bench/startup.sh: the main window's widgets, the
// same classes of Qt at the same places with the same texts and fonts, built
// in code and shown. What duomira takes beyond this is its own (its layout
// loader, its icon, the chooser made hidden, its start-up work).

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QWidget>

namespace {

// The size is in pixels, not points, so the text keeps its proportion to the fixed pixel geometry
// whatever the screen's DPI.
QFont pixelFont(const QString& family, int pixels, bool bold = false) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// W needs a constructor that takes just the parent. The parent owns the new widget and deletes it,
// so callers may drop the returned pointer; x and y count from the parent's corner.
template <class W> W* place(QWidget* parent, int x, int y, int w, int h) {
    auto* widget = new W(parent);
    widget->setGeometry(x, y, w, h);
    return widget;
}

// An ampersand in the text marks the shortcut letter and is not drawn as such: "&Close" answers to
// Alt+C.
QPushButton* button(QWidget* parent, const char* text, int x, int y, int w, int h) {
    auto* b = place<QPushButton>(parent, x, y, w, h);
    b->setText(QString::fromLatin1(text));
    return b;
}

// Takes no size: adjustSize() derives it once from the text and the font in force at that moment,
// so the parent's font must be set before the call.
QLabel* label(QWidget* parent, const char* text, int x, int y) {
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    l->move(x, y);
    l->adjustSize();
    return l;
}

// The explicit hide() keeps the panel and its children off the screen when the window is shown:
// they cost construction but no painting. A plain child widget paints no background of its own,
// hence the auto fill.
QFrame* panel(QWidget* parent, int x, int y, int w, int h) {
    auto* p = place<QFrame>(parent, x, y, w, h);
    p->setFrameStyle(QFrame::Panel | QFrame::Raised);
    p->setAutoFillBackground(true);
    p->hide();
    return p;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Declared after app, so it is destroyed first: widgets must not outlive the application
    // object.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Same widgets"));
    window.setFont(pixelFont(QStringLiteral("System"), 13));
    window.setFixedSize(834, 683);

    // Made before the buttons, which are its siblings rather than its children: later siblings
    // stack on top, so the frame stays behind them.
    auto* bevel = place<QFrame>(&window, 0, 0, 809, 46);
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    label(&window, "Picture", 261, 14);
    button(&window, "Load 1", 10, 6, 54, 33);
    button(&window, "Load 2", 73, 6, 54, 33);
    button(&window, "View 1", 136, 6, 54, 33);
    button(&window, "View 2", 198, 6, 54, 33);
    button(&window, " Blink On", 347, 6, 70, 33);
    button(&window, "&Close", 726, 6, 73, 33);
    button(&window, "Blink Off", 426, 6, 71, 33);
    button(&window, "Instructions", 616, 6, 104, 33);
    auto* front = place<QLineEdit>(&window, 316, 10, 17, 24);
    front->setFont(pixelFont(QStringLiteral("System"), 13, true));
    front->setReadOnly(true);
    button(&window, "Set Blink Rate", 504, 6, 106, 33);

    // The display area as the program shows it before a picture is loaded:
    // its sunken panel, the two views within it and no scroll bars.
    auto* display = place<QScrollArea>(&window, 8, 56, 817, 617);
    // The 2-pixel frame leaves 813 x 613 of the 817 x 617 area. The 808 x 608 content fits in
    // that, so the scroll bars, shown only as needed, stay away.
    display->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    display->setLineWidth(2);
    display->setFocusPolicy(Qt::NoFocus);
    // Has no parent until setWidget() below hands it to the scroll area, which then owns it.
    auto* content = new QWidget;
    place<QWidget>(content, 8, 8, 800, 600);
    // Same rectangle as the view before it, which it therefore covers. Both end at 8 + 800 = 808
    // and 8 + 600 = 608, the content's size.
    place<QWidget>(content, 8, 8, 800, 600);
    content->resize(808, 608);
    display->setWidget(content);

    QFrame* rate = panel(&window, 561, 78, 241, 153);
    label(rate, "Set  new Blink Rate.", 16, 8);
    label(rate, "Must be multiples of 1/10 second.", 16, 32);
    label(rate, "Default on start up is 5 x 1/10ths", 16, 56);
    label(rate, "Tenths", 64, 85);
    place<QLineEdit>(rate, 16, 80, 33, 24)->setText(QStringLiteral("5"));
    button(rate, "OK", 80, 112, 89, 33)->setDefault(true);

    QFrame* help = panel(&window, 225, 176, 456, 345);
    button(help, "OK", 180, 300, 89, 33)->setDefault(true);
    auto* text = place<QPlainTextEdit>(help, 16, 20, 425, 269);
    text->setFont(pixelFont(QStringLiteral("Arial"), 12));
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The instructions text, as the layout holds it.
    text->setPlainText(QStringLiteral(
        "\n"
        "This is a simple Duomira for Windows (9x up)\n"
        "\n"
        "It accepts bitmaps and jpegs, which should be of the same size and \n"
        "proportions, preferably 4:3 e.g. 640 x 480. Anything larger than 800 x 600\n"
        "will generate scroll bars but the images will still be tied to the top left corner.\n"
        "\n"
        "You should align your pictures with each other before loading, using a \n"
        "proprietary picture editor, otherwise the effect of the 'blink' will be lost.  The \n"
        "default blink rate is half a second, to alter this click the appropriate button.\n"
        "\n"
        "Note that the entry must be in 1/10ths of a second and a whole number. \n"
        "For example 20 tenths will give a blink rate of 2 seconds.\n"
        "\n"
        "I hope you find it useful.\n"));

    window.show();
    return QApplication::exec();
}
