/*
 * Turns a layout document into controls in one forward walk over its XML and throws at the first
 * thing it cannot take. Each read() makes a Pass, whose run() creates controls and sets their
 * properties as it meets them. Names that may point forward, those of buddies and tab stops, are
 * collected on the way and looked up after the last element. Connections are returned as names,
 * without a lookup. Each method that reads an element starts on its start tag and returns with its
 * end tag consumed, which keeps the calling loops in step.
 */
#include "platform/forms/ui_reader.h"

#include "platform/base/errors.h"

#include <QByteArray>
#include <QLabel>
#include <QMetaProperty>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <QXmlStreamReader>
#include <utility>

namespace platform {

namespace {

// A key as the layout writes it, scoped ("QFrame::Panel",
// "platform::Form::bsDialog"), is looked up by its last part.
QByteArray enumKey(QStringView text) {
    // In "QFrame::Panel" the last colon is at 7, so the key is "Panel"; text without a colon is
    // taken whole.
    const qsizetype colon = text.lastIndexOf(u':');
    return (colon < 0 ? text : text.sliced(colon + 1)).trimmed().toLatin1();
}

// "Qt::AlignLeft|Qt::AlignTop" becomes "AlignLeft|AlignTop": each key loses its scope, and the
// bars stay for keysToValue to split at.
QByteArray flagKeys(QStringView text) {
    QByteArray keys;
    for (QStringView key : text.split(u'|')) {
        if (!keys.isEmpty()) keys += '|';
        keys += enumKey(key);
    }
    return keys;
}

// What the designer writes beside the widgets and nothing here needs.
bool isDescription(QStringView element) {
    static const char16_t* const names[] = {
        u"class",       u"customwidgets", u"resources",     u"author",       u"comment",
        u"exportmacro", u"includes",      u"layoutdefault", u"designerdata", u"slots"};
    for (const char16_t* name : names)
        if (element == QStringView(name)) return true;
    return false;
}

} // namespace

// The state of one read: the XML position and the names still to be resolved. It holds a reference
// to its reader, so it must not outlive it.
class UiReader::Pass {
public:
    Pass(UiReader& reader, const QByteArray& document) : r_(reader), xml_(document) {}

    QList<LayoutConnection> run() {
        if (!xml_.readNextStartElement() || xml_.name() != u"ui")
            fail(QStringLiteral("it is not a layout (no <ui> element)"));
        while (xml_.readNextStartElement()) {
            const QStringView name = xml_.name();
            if (name == u"widget") {
                if (rootRead_) unread(QStringLiteral("a second root widget"));
                rootRead_ = true;
                readWidget(nullptr);
            } else if (name == u"tabstops") {
                readTabStops();
            } else if (name == u"connections") {
                readConnections();
            } else if (isDescription(name)) {
                xml_.skipCurrentElement();
            } else {
                unread(QStringLiteral("<%1>").arg(name));
            }
        }
        // readNextStartElement returns false at an end tag and on broken XML alike, so the loop
        // above ends the same way for both. Without this check a truncated document would pass for
        // a complete one.
        failOnXmlError();
        if (!rootRead_) fail(QStringLiteral("it holds no widget"));
        for (const auto& [label, name] : std::as_const(buddies_))
            label->setBuddy(control(name));
        // Tab stops are chained in pairs: A, B, C gives setTabOrder(A, B), then (B, C). The order
        // matters, since each call places the second control right after the first.
        QWidget* previous = nullptr;
        for (const QString& name : std::as_const(tabStops_)) {
            QWidget* next = control(name);
            if (previous) QWidget::setTabOrder(previous, next);
            previous = next;
        }
        return connections_;
    }

private:
    // An XML error comes first: after one, elements and texts read as missing or empty, and the
    // message would blame the layout's content for a broken document.
    [[noreturn]] void fail(const QString& what) const {
        failOnXmlError();
        throw LayoutError(QStringLiteral("Layout %1: %2").arg(r_.path_, what));
    }

    void failOnXmlError() const {
        if (xml_.hasError())
            throw LayoutError(QStringLiteral("Layout %1 is not valid: %2 (line %3)")
                                  .arg(r_.path_, xml_.errorString())
                                  .arg(xml_.lineNumber()));
    }

    [[noreturn]] void unread(const QString& what) const {
        fail(QStringLiteral("%1 is not read here (line %2)").arg(what).arg(xml_.lineNumber()));
    }

    QString attribute(const char* name) const {
        return xml_.attributes().value(QLatin1StringView(name)).toString();
    }

    // Finds descendants of the root at any depth, not the root itself. An empty name is refused
    // before the search, because findChild takes a null name to match any child.
    QWidget* control(const QString& name) const {
        QWidget* w = name.isEmpty() ? nullptr : r_.root_.findChild<QWidget*>(name);
        if (!w) fail(QStringLiteral("it names %1, which it does not hold").arg(name));
        return w;
    }

    // A null parent stands for the document's root widget: the existing root is used and the class
    // written for it is not looked at. Nested widgets recurse with the new control as parent,
    // though the factory may place them in an inner widget of it.
    void readWidget(QWidget* parent) {
        const QString className = attribute("class");
        const QString name = attribute("name");
        QWidget* w = &r_.root_;
        if (parent) {
            w = r_.factory_(className, parent);
            if (!w)
                fail(QStringLiteral("%1 is of class %2, which is not known").arg(name, className));
        }
        // Named before its properties are read, since the messages about them use the object name.
        w->setObjectName(name);
        while (xml_.readNextStartElement()) {
            if (xml_.name() == u"property")
                readProperty(*w);
            else if (xml_.name() == u"widget")
                readWidget(w);
            else
                unread(QStringLiteral("<%1> in %2").arg(xml_.name(), name));
        }
    }

    void readProperty(QWidget& w) {
        const QString name = attribute("name");
        const QByteArray key = name.toUtf8();
        // Only properties declared by the class are found here; for others the index is -1 and the
        // QMetaProperty stays invalid, which later selects storing by name.
        const int index = w.metaObject()->indexOfProperty(key.constData());
        const QMetaProperty property =
            index >= 0 ? w.metaObject()->property(index) : QMetaProperty();
        if (!xml_.readNextStartElement())
            fail(QStringLiteral("%1's %2 has no value").arg(w.objectName(), name));
        const QVariant value = readValue(property, w, name);
        // This also consumes the property's end tag, which the loop in readWidget relies on.
        if (xml_.readNextStartElement())
            unread(QStringLiteral("a second value of %1's %2").arg(w.objectName(), name));
        if (&w == &r_.root_ && name == u"geometry") {
            w.resize(value.toRect().size());
        } else if (auto* label = qobject_cast<QLabel*>(&w); label && name == u"buddy") {
            // Its control may come later in the layout.
            buddies_.append({label, value.toString()});
        } else if (property.isValid()) {
            if (!property.isWritable() || !property.write(&w, value))
                fail(QStringLiteral("%1's %2 cannot be set to that value")
                         .arg(w.objectName(), name));
        } else {
            // setProperty returns false for a dynamic property even when it stores it, so the
            // result is no sign of failure here.
            w.setProperty(key.constData(), value); // a setting of the form's own, kept by name
        }
    }

    // The value element the reader stands on, read whole.
    QVariant readValue(const QMetaProperty& property, const QWidget& w, const QString& name) {
        // A copy, because name() is a view into the reader and the value is read on before the
        // messages use it.
        const QString kind = xml_.name().toString();
        const auto bad = [&] {
            fail(QStringLiteral("%1's %2 is no <%3>").arg(w.objectName(), name, kind));
        };
        const auto number = [&](const QString& text) {
            bool ok = false;
            const int n = text.trimmed().toInt(&ok);
            if (!ok) bad();
            return n;
        };
        if (kind == u"string") return xml_.readElementText();
        if (kind == u"cstring") return xml_.readElementText().toUtf8();
        if (kind == u"number") return number(xml_.readElementText());
        if (kind == u"bool") {
            const QString text = xml_.readElementText().trimmed();
            if (text != u"true" && text != u"false") bad();
            return text == u"true";
        }
        // Without a declared enumeration property there is nothing to translate the key with, so
        // the text is kept as written, scope included.
        if (kind == u"enum" || kind == u"set") {
            const QString text = xml_.readElementText();
            // A name the enumeration lacks reads as -1, as Qt's own reader gives
            // it: the form names the values it takes.
            if (property.isValid() && property.isEnumType())
                return kind == u"enum" ? property.enumerator().keyToValue(enumKey(text))
                                       : property.enumerator().keysToValue(flagKeys(text));
            return text;
        }
        if (kind == u"stringlist") {
            QStringList list;
            while (xml_.readNextStartElement()) {
                if (xml_.name() != u"string") bad();
                list.append(xml_.readElementText());
            }
            return list;
        }
        // Parts may come in any order, and one left out stays 0: a rect with only width 300 and
        // height 200 gives QRect(0, 0, 300, 200).
        if (kind == u"rect" || kind == u"point" || kind == u"size") {
            int x = 0, y = 0, width = 0, height = 0;
            while (xml_.readNextStartElement()) {
                const QStringView part = xml_.name();
                int* slot = part == u"x"        ? &x
                            : part == u"y"      ? &y
                            : part == u"width"  ? &width
                            : part == u"height" ? &height
                                                : nullptr;
                if (!slot) bad();
                *slot = number(xml_.readElementText());
            }
            if (kind == u"rect") return QRect(x, y, width, height);
            if (kind == u"point") return QPoint(x, y);
            return QSize(width, height);
        }
        unread(QStringLiteral("a <%1> value (%2's %3)").arg(kind, w.objectName(), name));
    }

    void readTabStops() {
        while (xml_.readNextStartElement()) {
            if (xml_.name() != u"tabstop")
                unread(QStringLiteral("<%1> in <tabstops>").arg(xml_.name()));
            // Only the name is kept; run() looks it up, so the list may stand before the widgets
            // in the document.
            tabStops_.append(xml_.readElementText().trimmed());
        }
    }

    void readConnections() {
        while (xml_.readNextStartElement()) {
            if (xml_.name() != u"connection")
                unread(QStringLiteral("<%1> in <connections>").arg(xml_.name()));
            LayoutConnection c;
            while (xml_.readNextStartElement()) {
                const QStringView part = xml_.name();
                QString* slot = part == u"sender"     ? &c.sender
                                : part == u"signal"   ? &c.signal
                                : part == u"receiver" ? &c.receiver
                                : part == u"slot"     ? &c.slot
                                                      : nullptr;
                if (slot)
                    *slot = xml_.readElementText().trimmed();
                else if (part == u"hints") // where the designer drew the line
                    xml_.skipCurrentElement();
                else
                    unread(QStringLiteral("<%1> in a connection").arg(part));
            }
            // The inner loop also stops on broken XML, which must not be taken for the end of a
            // connection.
            failOnXmlError();
            if (c.sender.isEmpty() || c.signal.isEmpty() || c.receiver.isEmpty() ||
                c.slot.isEmpty())
                fail(QStringLiteral("a connection lacks its sender, signal, receiver or slot "
                                    "(line %1)")
                         .arg(xml_.lineNumber()));
            connections_.append(c);
        }
    }

    UiReader& r_;
    QXmlStreamReader xml_;
    bool rootRead_ = false;
    QList<std::pair<QLabel*, QString>> buddies_;
    QStringList tabStops_;
    QList<LayoutConnection> connections_;
};

UiReader::UiReader(QWidget& root, QString path, Factory factory)
    : root_(root), path_(std::move(path)), factory_(std::move(factory)) {}

// A fresh Pass for each call, so no names or connections carry over from an earlier document.
QList<LayoutConnection> UiReader::read(const QByteArray& document) {
    return Pass(*this, document).run();
}

} // namespace platform
