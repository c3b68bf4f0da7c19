/*
 * Routes layout-named signals to the form's slots through one relay object. Binding resolves the
 * names once, connects the signal to a common slot and files the form's method under sender and
 * signal index. On emission that slot looks the method up by the same pair and runs it, so both
 * sides must agree on the index.
 */
#include "platform/forms/form_handlers.h"

#include "platform/base/error_display.h"
#include "platform/base/errors.h"
#include "platform/base/require_control.h"

#include <QHash>
#include <QMetaMethod>
#include <QObject>
#include <QWidget>

namespace platform {

namespace {

// The table of a form's handlers, by the signal that runs each. A child of the
// form, it goes with it.
class FormHandlers : public QObject {
    Q_OBJECT
public:
    explicit FormHandlers(QWidget& form) : QObject(&form), form_(form) {}

    void bind(const LayoutConnection& c) {
        QObject* sender =
            c.sender == form_.objectName() ? &form_ : requireControl<QObject>(form_, c.sender);
        if (c.receiver != form_.objectName())
            throw LayoutError(QStringLiteral("Form %1: handlers belong to the form, not to %2")
                                  .arg(form_.objectName(), c.receiver));
        const QMetaObject* senderMeta = sender->metaObject();
        // The object's actual class, so slots declared by a class derived from Form are found.
        const QMetaObject* formMeta = form_.metaObject();
        // Normalising drops spacing differences: "clicked( bool )" finds clicked(bool).
        const int signalIndex = senderMeta->indexOfSignal(
            QMetaObject::normalizedSignature(c.signal.toUtf8().constData()).constData());
        const int slotIndex = formMeta->indexOfSlot(
            QMetaObject::normalizedSignature(c.slot.toUtf8().constData()).constData());
        if (signalIndex < 0 || slotIndex < 0)
            throw LayoutError(QStringLiteral("Form %1: cannot bind %2.%3 to %4")
                                  .arg(form_.objectName(), c.sender, c.signal, c.slot));
        // run() takes no arguments, so a signal of any signature can connect to it.
        QObject::connect(sender, senderMeta->method(signalIndex), this,
                         metaObject()->method(metaObject()->indexOfSlot("run()")));
        // A signal with default arguments reports its full form as the one emitted.
        int emitted = signalIndex;
        // Clones directly follow their full form: clicked() steps back one index to clicked(bool).
        // Without this step the lookup in run() would miss.
        while (emitted > 0 && (senderMeta->method(emitted).attributes() & QMetaMethod::Cloned))
            --emitted;
        handlers_.insert({sender, emitted}, formMeta->method(slotIndex));
    }

private slots:
    // Runs the handler bound to the signal being emitted.
    void run() {
        // Both calls are meaningful only while a signal is running this slot.
        const QMetaMethod handler = handlers_.value({sender(), senderSignalIndex()});
        reportingErrors([&] { handler.invoke(&form_, Qt::DirectConnection); });
    }

private:
    QWidget& form_;
    QHash<QPair<QObject*, int>, QMetaMethod> handlers_;
};

} // namespace

void bindHandlers(QWidget& form, const QList<LayoutConnection>& connections) {
    // Owned by the form, so the table survives this call.
    auto* handlers = new FormHandlers(form);
    for (const LayoutConnection& c : connections)
        handlers->bind(c);
}

} // namespace platform

#include "form_handlers.moc"
