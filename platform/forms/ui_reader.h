#pragma once
// Reads a Qt Designer .ui document into a root widget that already exists, in
// one pass: its controls (made by a given factory, by class name), their
// properties in the order written, labels' buddies, the tab order and the
// event bindings. Those are returned rather than made: the form binds them to
// its handlers itself, so that an error in a handler ends at the handler and
// never unwinds through the toolkit's own event code. Anything the document
// says that is not read (a layout, an action, a value of an unknown kind, a
// property a control cannot take) fails with LayoutError: a layout is never
// half applied without a word.

#include <QList>
#include <QString>
#include <functional>

class QByteArray;
class QWidget;

namespace platform {

// One event binding of the layout: sender's signal to receiver's slot, by name.
struct LayoutConnection {
    QString sender, signal, receiver, slot;
};

class UiReader {
public:
    // A new control of the class under parent, or nullptr for a class it does not know.
    using Factory = std::function<QWidget*(const QString& className, QWidget* parent)>;

    // path names the document in messages.
    UiReader(QWidget& root, QString path, Factory factory);

    // Builds the document's controls under the root; the root takes the
    // document root's name and properties (of its geometry, the size only:
    // where a window goes is the program's business). Throws LayoutError.
    QList<LayoutConnection> read(const QByteArray& document);

private:
    class Pass;

    QWidget& root_;
    QString path_;
    Factory factory_;
};

} // namespace platform
