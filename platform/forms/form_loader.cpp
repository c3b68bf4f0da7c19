#include "platform/forms/form_loader.h"

#include "platform/base/error_display.h"
#include "platform/base/errors.h"
#include "platform/base/require_control.h"
#include "platform/filectrls/links.h"
#include "platform/forms/creation_order.h"
#include "platform/forms/form.h"
#include "platform/forms/widget_factory.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QMetaEnum>
#include <QMetaMethod>
#include <QUiLoader>
#include <QXmlStreamReader>

namespace platform {

namespace {

void applyPixelFont(QWidget* w, const QString& spec) {
    // "Family,pixels[,bold]"
    const QStringList parts = spec.split(u',');
    QFont font = w->font();
    font.setFamily(parts.value(0).trimmed());
    if (parts.size() > 1) font.setPixelSize(parts[1].trimmed().toInt());
    font.setBold(parts.size() > 2 && parts[2].trimmed() == u"bold");
    w->setFont(font);
}

// QUiLoader loads every designer plugin on the library path when it is made;
// layouts here use none, and loading them costs start-up time.
class NoPluginPaths {
public:
    NoPluginPaths() : saved_(QCoreApplication::libraryPaths()) {
        QCoreApplication::setLibraryPaths({});
    }
    ~NoPluginPaths() { QCoreApplication::setLibraryPaths(saved_); }

private:
    QStringList saved_;
};

// The root element is the form itself; the platform's own classes are made by name.
class LayoutBuilder : public QUiLoader {
public:
    explicit LayoutBuilder(Form& root) : root_(root) {}

    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override {
        if (!parent && !rootCreated_) {
            rootCreated_ = true;
            root_.setObjectName(name);
            return &root_;
        }
        // The form's font is set before its controls exist, so that they take it
        // at creation instead of each being told of a change.
        if (parent == &root_) applyRootFont();
        // A container may keep its children in an inner widget (the scroll box's content).
        if (parent) {
            const QVariant inner = parent->property("childContainer");
            if (inner.isValid()) parent = inner.value<QWidget*>();
        }
        QWidget* w = createPlatformWidget(className, parent);
        if (!w) w = QUiLoader::createWidget(className, parent, name);
        if (w) w->setObjectName(name);
        return w;
    }

    void applyRootFont() {
        if (rootFontApplied_) return;
        rootFontApplied_ = true;
        const QVariant font = root_.property("pixelFont");
        if (font.isValid()) applyPixelFont(&root_, font.toString());
    }

private:
    Form& root_;
    bool rootCreated_ = false;
    bool rootFontApplied_ = false;
};

struct LayoutConnection {
    QString sender, signal, receiver, slot;
};

QList<LayoutConnection> takeConnections(QByteArray& layout) {
    // The layout's event bindings are made here rather than by the builder, so
    // that an error in a handler ends at the handler and never unwinds through
    // the toolkit's own event code.
    QList<LayoutConnection> found;
    const qsizetype start = layout.indexOf("<connections>");
    const qsizetype end = layout.indexOf("</connections>");
    if (start < 0 || end < start) return found;
    const qsizetype stop = end + qsizetype(sizeof("</connections>") - 1);
    QXmlStreamReader xml(layout.mid(start, stop - start));
    LayoutConnection current;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const auto name = xml.name();
        if (name == u"connection")
            current = {};
        else if (name == u"sender")
            current.sender = xml.readElementText();
        else if (name == u"signal")
            current.signal = xml.readElementText();
        else if (name == u"receiver")
            current.receiver = xml.readElementText();
        else if (name == u"slot") {
            current.slot = xml.readElementText();
            found.push_back(current);
        }
    }
    layout.remove(start, stop - start);
    return found;
}

void applyControlSettings(QWidget* w) {
    // Qt gives buttons an Alt+letter shortcut of its own that moves the focus and
    // clicks later; access keys are the form's to handle (form_keys).
    if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setShortcut(QKeySequence());
    const QVariant font = w->property("pixelFont");
    if (font.isValid()) applyPixelFont(w, font.toString());
    // What auto size gives depends on all the rest (text, font, a label's buddy,
    // which the builder sets last), so it is switched on again once they are set.
    if (w->property("autoSize").toBool()) w->setProperty("autoSize", true);
}

// A setting of the root that the builder took as a number (-1 for a name
// that the enumeration lacks) fails the layout unless it is one of the names.
template <class Enum> void requireNamed(const Form& form, const char* setting, Enum value) {
    const QMetaEnum names = QMetaEnum::fromType<Enum>();
    if (names.valueToKey(int(value))) return;
    QStringList keys;
    for (int i = 0; i < names.keyCount(); ++i)
        keys.push_back(QString::fromLatin1(names.key(i)));
    throw LayoutError(
        QStringLiteral("Form %1: %2 is none of %3")
            .arg(form.objectName(), QString::fromLatin1(setting), keys.join(QStringLiteral(", "))));
}

void applyBorderStyle(Form& form) {
    switch (form.borderStyle()) {
    case Form::bsSizeable:
        return;
    case Form::bsSingle:
        form.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                            Qt::WindowCloseButtonHint);
        break;
    case Form::bsDialog:
        form.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        break;
    }
    form.setFixedSize(form.size());
}

// The handlers that the layout binds to signals of the form and its controls:
// each runs on the form, and an error it throws ends at the handler, so the
// program carries on. A child of the form, it goes with it.
class LayoutHandlers : public QObject {
    Q_OBJECT
public:
    explicit LayoutHandlers(Form& form) : QObject(&form), form_(form) {}

    void bind(const LayoutConnection& c) {
        QObject* sender =
            c.sender == form_.objectName() ? &form_ : requireControl<QObject>(form_, c.sender);
        if (c.receiver != form_.objectName())
            throw LayoutError(QStringLiteral("Form %1: handlers belong to the form, not to %2")
                                  .arg(form_.objectName(), c.receiver));
        const QMetaObject* senderMeta = sender->metaObject();
        const QMetaObject* formMeta = form_.metaObject();
        const int signalIndex = senderMeta->indexOfSignal(
            QMetaObject::normalizedSignature(c.signal.toUtf8().constData()).constData());
        const int slotIndex = formMeta->indexOfSlot(
            QMetaObject::normalizedSignature(c.slot.toUtf8().constData()).constData());
        if (signalIndex < 0 || slotIndex < 0)
            throw LayoutError(QStringLiteral("Form %1: cannot bind %2.%3 to %4")
                                  .arg(form_.objectName(), c.sender, c.signal, c.slot));
        QObject::connect(sender, senderMeta->method(signalIndex), this,
                         metaObject()->method(metaObject()->indexOfSlot("run()")));
        // A signal with default arguments reports its full form as the one emitted.
        int emitted = signalIndex;
        while (emitted > 0 && (senderMeta->method(emitted).attributes() & QMetaMethod::Cloned))
            --emitted;
        handlers_.insert({sender, emitted}, formMeta->method(slotIndex));
    }

private slots:
    // Runs the handler bound to the signal being emitted.
    void run() {
        const QMetaMethod handler = handlers_.value({sender(), senderSignalIndex()});
        reportingErrors([&] { handler.invoke(&form_, Qt::DirectConnection); });
    }

private:
    Form& form_;
    QHash<QPair<QObject*, int>, QMetaMethod> handlers_;
};

// Non-visual components and their settings live in the layout as properties
// of the root: "components" names them ("Class:Name"), "<component>.<setting>"
// sets them. Applied once the builder has returned, so that a mistake in them
// reaches the form's constructor instead of the event that reported the property.
void applyComponents(Form& form) {
    for (const QString& entry : form.property("components").toStringList()) {
        const QString className = entry.section(u':', 0, 0);
        const QString name = entry.section(u':', 1, 1);
        QObject* component = createPlatformComponent(className, &form);
        if (!component)
            throw LayoutError(QStringLiteral("Form %1: unknown component class %2 of %3")
                                  .arg(form.objectName(), className, name));
        component->setObjectName(name);
    }
    for (const QByteArray& name : form.dynamicPropertyNames()) {
        const qsizetype dot = name.indexOf('.');
        if (dot <= 0) continue;
        QObject* component = requireControl<QObject>(form, QString::fromUtf8(name.left(dot)));
        if (!component->setProperty(name.mid(dot + 1).constData(), form.property(name)))
            throw LayoutError(QStringLiteral("Form %1: %2 has no setting %3")
                                  .arg(form.objectName(), component->objectName(),
                                       QString::fromUtf8(name.mid(dot + 1))));
    }
}

} // namespace

void FormLoader::load(Form& form, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw LayoutError(QStringLiteral("Cannot read layout %1").arg(path));
    QByteArray layout = file.readAll();
    const QList<LayoutConnection> connections = takeConnections(layout);
    QBuffer buffer(&layout);
    buffer.open(QIODevice::ReadOnly);
    {
        const NoPluginPaths noPlugins;
        LayoutBuilder builder(form);
        QWidget* root = builder.load(&buffer, nullptr);
        if (root != &form)
            throw LayoutError(
                QStringLiteral("Layout %1 is not valid: %2").arg(path, builder.errorString()));
        builder.applyRootFont();
    }
    forEachInCreationOrder(&form, [](QWidget* w) {
        applyControlSettings(w);
        return false;
    });
    requireNamed(form, "borderStyle", form.borderStyle());
    requireNamed(form, "position", form.position());
    applyBorderStyle(form);
    applyComponents(form);
    auto* handlers = new LayoutHandlers(form);
    for (const LayoutConnection& c : connections)
        handlers->bind(c);
    // The file-system controls find the controls they drive and start on the
    // process's current folder.
    linkFileControls(&form);
}

} // namespace platform

#include "form_loader.moc"
