#include "platform/forms/form_loader.h"

#include "platform/base/errors.h"
#include "platform/base/require_control.h"
#include "platform/forms/creation_order.h"
#include "platform/forms/widget_factory.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QUiLoader>
#include <QXmlStreamReader>

namespace platform {

namespace {

void applyPixelFont(QWidget* w, const QString& spec) {
    // "Family,pixels[,bold][,unshaped]". Unshaped text (digits, say, that
    // change often) is laid out without the text shaper; it is part of the
    // font, so that the font is looked up once.
    const QStringList parts = spec.split(u',');
    QFont font = w->font();
    font.setFamily(parts.value(0).trimmed());
    if (parts.size() > 1) font.setPixelSize(parts[1].trimmed().toInt());
    bool bold = false;
    for (qsizetype i = 2; i < parts.size(); ++i) {
        const QString part = parts[i].trimmed();
        bold = bold || part == u"bold";
        if (part == u"unshaped")
            font.setStyleStrategy(
                QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    }
    font.setBold(bold);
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

// The root element is the given root itself; the platform's own classes are made by name.
class LayoutBuilder : public QUiLoader {
public:
    explicit LayoutBuilder(QWidget& root) : root_(root) {}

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
    QWidget& root_;
    bool rootCreated_ = false;
    bool rootFontApplied_ = false;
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

// Non-visual components and their settings live in the layout as properties
// of the root: "components" names them ("Class:Name"), "<component>.<setting>"
// sets them. Applied once the builder has returned, so that a mistake in them
// reaches the form's constructor instead of the event that reported the property.
void applyComponents(QWidget& root) {
    for (const QString& entry : root.property("components").toStringList()) {
        const QString className = entry.section(u':', 0, 0);
        const QString name = entry.section(u':', 1, 1);
        QObject* component = createPlatformComponent(className, &root);
        if (!component)
            throw LayoutError(QStringLiteral("Form %1: unknown component class %2 of %3")
                                  .arg(root.objectName(), className, name));
        component->setObjectName(name);
    }
    for (const QByteArray& name : root.dynamicPropertyNames()) {
        const qsizetype dot = name.indexOf('.');
        if (dot <= 0) continue;
        QObject* component = requireControl<QObject>(root, QString::fromUtf8(name.left(dot)));
        if (!component->setProperty(name.mid(dot + 1).constData(), root.property(name)))
            throw LayoutError(QStringLiteral("Form %1: %2 has no setting %3")
                                  .arg(root.objectName(), component->objectName(),
                                       QString::fromUtf8(name.mid(dot + 1))));
    }
}

} // namespace

LoadedLayout FormLoader::load(QWidget& root, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw LayoutError(QStringLiteral("Cannot read layout %1").arg(path));
    QByteArray layout = file.readAll();
    LoadedLayout loaded;
    loaded.connections = takeConnections(layout);
    QBuffer buffer(&layout);
    buffer.open(QIODevice::ReadOnly);
    {
        const NoPluginPaths noPlugins;
        LayoutBuilder builder(root);
        QWidget* built = builder.load(&buffer, nullptr);
        if (built != &root)
            throw LayoutError(
                QStringLiteral("Layout %1 is not valid: %2").arg(path, builder.errorString()));
        builder.applyRootFont();
    }
    forEachInCreationOrder(&root, [](QWidget* w) {
        applyControlSettings(w);
        return false;
    });
    // The root's settings, as the builder set them on the root by name.
    loaded.root.borderStyle = root.property("borderStyle").toInt();
    loaded.root.position = root.property("position").toInt();
    loaded.root.designedPosition = root.property("designedPos").toPoint();
    applyComponents(root);
    return loaded;
}

} // namespace platform
