#include "platform/forms/form_loader.h"

#include "platform/base/errors.h"
#include "platform/base/require_control.h"
#include "platform/forms/creation_order.h"
#include "platform/forms/widget_factory.h"

#include <QAbstractButton>
#include <QFile>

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

void applyControlSettings(QWidget* w) {
    // Qt gives buttons an Alt+letter shortcut of its own that moves the focus and
    // clicks later; access keys are the form's to handle (form_keys).
    if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setShortcut(QKeySequence());
    const QVariant font = w->property("pixelFont");
    if (font.isValid()) applyPixelFont(w, font.toString());
    // What auto size gives depends on all the rest (text, font, a label's buddy,
    // which the reader sets last), so it is switched on again once they are set.
    if (w->property("autoSize").toBool()) w->setProperty("autoSize", true);
}

// Non-visual components and their settings live in the layout as properties
// of the root: "components" names them ("Class:Name"), "<component>.<setting>"
// sets them. Applied once the reader has returned, so that a mistake in them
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
    // The form's font is set before its controls exist, so that they take it
    // at creation instead of each being told of a change.
    bool rootFontApplied = false;
    const auto applyRootFont = [&] {
        if (rootFontApplied) return;
        rootFontApplied = true;
        const QVariant font = root.property("pixelFont");
        if (font.isValid()) applyPixelFont(&root, font.toString());
    };
    UiReader reader(root, path, [&](const QString& className, QWidget* parent) {
        if (parent == &root) applyRootFont();
        // A container may keep its children in an inner widget (the scroll box's content).
        const QVariant inner = parent->property("childContainer");
        if (inner.isValid()) parent = inner.value<QWidget*>();
        return createLayoutWidget(className, parent);
    });
    LoadedLayout loaded;
    loaded.connections = reader.read(file.readAll());
    applyRootFont();
    forEachInCreationOrder(&root, [](QWidget* w) {
        applyControlSettings(w);
        return false;
    });
    // The root's settings, as the reader set them on the root by name.
    loaded.root.borderStyle = root.property("borderStyle").toInt();
    loaded.root.position = root.property("position").toInt();
    loaded.root.designedPosition = root.property("designedPos").toPoint();
    applyComponents(root);
    return loaded;
}

} // namespace platform
