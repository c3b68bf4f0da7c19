#include "platform/form.h"

#include "platform/application.h"
#include "platform/bitbtn.h"
#include "platform/error_display.h"
#include "platform/form_loader.h"
#include "platform/screen_centre.h"
#include "platform/title_bar.h"
#include "platform/transient_parent.h"
#include "platform/widget_factory.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QMetaMethod>
#include <QXmlStreamReader>
#include <QCloseEvent>
#include <QDynamicPropertyChangeEvent>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QWindow>
#include <QtGui/private/qkeymapper_p.h>

namespace platform {

namespace {

// Children in creation order, depth first: the order in which a classic form
// looks for default buttons and access keys.
template <class F> bool forEachInCreationOrder(const QObject* parent, F&& f) {
    for (QObject* child : parent->children()) {
        if (auto* w = qobject_cast<QWidget*>(child)) {
            if (w->isWindow())
                continue;
            if (f(w) || forEachInCreationOrder(w, f))
                return true;
        }
    }
    return false;
}

bool takesEnter(const QWidget* w) {
    return qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w);
}

bool isDefaultButton(QAbstractButton* b) {
    auto* push = qobject_cast<QPushButton*>(b);
    return push && push->isDefault();
}

bool isCancelButton(QAbstractButton* b) { return b->property("cancel").toBool(); }

QChar accessKeyOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == u'&') {
            if (text[i + 1] != u'&')
                return text[i + 1].toUpper();
            ++i;
        }
    }
    return {};
}

void applyPixelFont(QWidget* w, const QString& spec) {
    // "Family,pixels[,bold]"
    const QStringList parts = spec.split(u',');
    QFont font = w->font();
    font.setFamily(parts.value(0).trimmed());
    if (parts.size() > 1)
        font.setPixelSize(parts[1].trimmed().toInt());
    font.setBold(parts.size() > 2 && parts[2].trimmed() == u"bold");
    w->setFont(font);
}

void applyTextColor(QWidget* w, const QString& name) {
    QPalette palette = w->palette();
    const QColor color(name);
    for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(role, color);
    w->setPalette(palette);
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

} // namespace

Form::Form(QWidget* parent) : QWidget(parent) {
    // The form itself can hold the focus with no control focused, but is no tab stop.
    setFocusPolicy(Qt::ClickFocus);
    qApp->installEventFilter(this);
}

Form::~Form() {
    if (auto* app = Application::instance())
        app->forget(this);
}

void Form::loadLayout(const QString& resourcePath) {
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly))
        throw LayoutError(QStringLiteral("Cannot read layout %1").arg(resourcePath));
    QByteArray layout = file.readAll();
    const QList<LayoutConnection> connections = takeConnections(layout);
    QBuffer buffer(&layout);
    buffer.open(QIODevice::ReadOnly);
    const NoPluginPaths noPlugins;
    FormLoader loader(this);
    loading_ = true;
    QWidget* root = loader.load(&buffer, nullptr);
    loading_ = false;
    if (root != this)
        throw LayoutError(QStringLiteral("Layout %1 is not valid: %2")
                              .arg(resourcePath, loader.errorString()));
    applyLayoutSettings();
    for (const LayoutConnection& c : connections)
        bindHandler(c);
}

QList<Form::LayoutConnection> Form::takeConnections(QByteArray& layout) {
    // The layout's event bindings are made here rather than by the loader, so
    // that an error in a handler ends at the handler and never unwinds through
    // the toolkit's own event code.
    QList<LayoutConnection> found;
    const qsizetype start = layout.indexOf("<connections>");
    const qsizetype end = layout.indexOf("</connections>");
    if (start < 0 || end < start)
        return found;
    const qsizetype stop = end + qsizetype(sizeof("</connections>") - 1);
    QXmlStreamReader xml(layout.mid(start, stop - start));
    LayoutConnection current;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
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

void Form::bindHandler(const LayoutConnection& c) {
    QObject* sender = c.sender == objectName() ? this : findObject(c.sender.toUtf8().constData());
    if (!sender)
        throw LayoutError(missingControlMessage(c.sender.toUtf8().constData()));
    if (c.receiver != objectName())
        throw LayoutError(QStringLiteral("Form %1: handlers belong to the form, not to %2")
                              .arg(objectName(), c.receiver));
    const QMetaObject* senderMeta = sender->metaObject();
    const int signalIndex = senderMeta->indexOfSignal(
        QMetaObject::normalizedSignature(c.signal.toUtf8().constData()).constData());
    const int slotIndex = metaObject()->indexOfSlot(
        QMetaObject::normalizedSignature(c.slot.toUtf8().constData()).constData());
    if (signalIndex < 0 || slotIndex < 0)
        throw LayoutError(QStringLiteral("Form %1: cannot bind %2.%3 to %4")
                              .arg(objectName(), c.sender, c.signal, c.slot));
    const QMetaMethod handler = metaObject()->method(slotIndex);
    QObject::connect(sender, senderMeta->method(signalIndex), this,
                     metaObject()->method(metaObject()->indexOfSlot("runLayoutHandler()")));
    // A signal with default arguments reports its full form as the one emitted.
    int emitted = signalIndex;
    while (emitted > 0 && (senderMeta->method(emitted).attributes() & QMetaMethod::Cloned))
        --emitted;
    handlers_.insert({sender, emitted}, handler);
}

void Form::runLayoutHandler() {
    const QMetaMethod handler = handlers_.value({sender(), senderSignalIndex()});
    // An error ends at the handler; the program carries on.
    reportingErrors([&] { handler.invoke(this, Qt::DirectConnection); });
}

void Form::applyLayoutSettings() {
    // Qt gives buttons an Alt+letter shortcut of its own that moves the focus and
    // clicks later; access keys are this form's to handle (handleKey).
    forEachInCreationOrder(this, [](QWidget* w) {
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->setShortcut(QKeySequence());
        const QVariant font = w->property("pixelFont");
        if (font.isValid())
            applyPixelFont(w, font.toString());
        const QVariant color = w->property("textColor");
        if (color.isValid())
            applyTextColor(w, color.toString());
        // A label that sizes itself to its text, in whatever font it was given.
        if (w->property("autoSize").toBool() && w->metaObject()->indexOfProperty("autoSize") < 0)
            w->resize(w->sizeHint());
        return false;
    });

    const QString border = property("borderStyle").toString();
    if (border == u"single")
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                       Qt::WindowCloseButtonHint);
    else if (border == u"dialog")
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    if (!border.isEmpty())
        setFixedSize(size());
}

void Form::applyDynamicProperty(const QByteArray& name) {
    // The form's font is set before its controls exist, so that they take it
    // at creation instead of each being told of a change.
    if (name == "pixelFont") {
        applyPixelFont(this, property(name).toString());
        return;
    }
    // Non-visual components and their settings live in the layout as properties
    // of the root: "components" names them, "<component>.<property>" sets them.
    if (name == "components") {
        for (const QString& entry : property(name).toStringList()) {
            const QString className = entry.section(u':', 0, 0);
            const QString name = entry.section(u':', 1, 1);
            QObject* component = createPlatformComponent(className, this);
            if (!component)
                throw LayoutError(QStringLiteral("Form %1: unknown component class %2 of %3")
                                      .arg(objectName(), className, name));
            component->setObjectName(name);
        }
        return;
    }
    const int dot = name.indexOf('.');
    if (dot <= 0)
        return;
    QObject* component = findChild<QObject*>(QString::fromUtf8(name.left(dot)),
                                             Qt::FindDirectChildrenOnly);
    if (!component)
        throw LayoutError(missingControlMessage(name.left(dot).constData()));
    if (!component->setProperty(name.mid(dot + 1).constData(), property(name)))
        throw LayoutError(QStringLiteral("Form %1: %2 has no setting %3")
                              .arg(objectName(), component->objectName(),
                                   QString::fromUtf8(name.mid(dot + 1))));
}

QObject* Form::findObject(const char* name) const {
    return findChild<QObject*>(QString::fromUtf8(name));
}

QString Form::missingControlMessage(const char* name) const {
    return QStringLiteral("Form %1 has no control %2").arg(objectName(), QString::fromUtf8(name));
}

void Form::setModalResult(int result) {
    modalResult_ = result;
    if (modalLoop_ && result != mrNone)
        modalLoop_->exit();
}

namespace {
void activate(QWidget* window) {
    window->raise();
    window->activateWindow();
    // A platform that still counts the window as focused ignores the request;
    // the window must be the active one all the same.
    if (window->windowHandle() && QGuiApplication::focusWindow() == window->windowHandle() &&
        QApplication::activeWindow() != window)
        QApplication::setActiveWindow(window);
}
} // namespace

int Form::showModal() {
    modalResult_ = mrNone;
    const QPointer<QWidget> previous = QApplication::activeWindow();
    setWindowModality(Qt::ApplicationModal);
    keepOverMainWindow(this);
    QEventLoop loop;
    modalLoop_ = &loop;
    show();
    activate(this);
    if (modalResult_ == mrNone && isVisible())
        loop.exec(QEventLoop::DialogExec);
    modalLoop_ = nullptr;
    hide();
    setWindowModality(Qt::NonModal);
    // The window that was active before takes the activation back.
    if (previous && previous->isVisible())
        activate(previous);
    return modalResult_ == mrNone ? mrCancel : modalResult_;
}

void Form::showEvent(QShowEvent* e) {
    if (!e->spontaneous())
        activationPending_ = true;
    if (!placed_) {
        placed_ = true;
        placeOnScreen();
    }
    showEmptyCaptionAsNothing(this); // the native window has just taken the caption
    QWidget::showEvent(e);
}

void Form::placeOnScreen() {
    // "screenCenter": centred on the primary screen by the outer size.
    // "designed": the layout's "designedPos", in screen coordinates. Later
    // showings keep where the user left it.
    const QString position = property("position").toString();
    placedWithFrame_ = frameOf(this);
    if (position == u"designed")
        move(property("designedPos").toPoint()); // the frame's corner, once it is known
    else if (position == u"screenCenter")
        placedWithFrame_ = centreOnScreen(this);
}

void Form::closeEvent(QCloseEvent* e) {
    e->accept();
    if (modalLoop_) {
        // Closed by the close box, Alt+F4 or a quit request: Cancel, no handler.
        setModalResult(mrCancel);
        return;
    }
    if (auto* app = Application::instance(); app && app->mainForm() == this)
        app->terminate();
}

bool Form::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::WindowActivate:
        // The window manager tells the frame's size only once the window is mapped.
        if (!firstActivationSeen_ && windowHandle() &&
            frameOf(this) != placedWithFrame_)
            placeOnScreen();
        firstActivationSeen_ = true;
        if (activationPending_) {
            activationPending_ = false;
            emit activated();
        }
        break;
    case QEvent::DynamicPropertyChange:
        if (loading_)
            applyDynamicProperty(static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName());
        break;
    case QEvent::KeyPress:
        // Keys for the form itself, with no control focused; not those that a
        // focused control (a read-only edit box) left unhandled to its parents.
        if (QWidget* focus = QApplication::focusWidget(); !focus || focus == this) {
            if (handleKey(this, static_cast<QKeyEvent*>(e)))
                return true;
        }
        break;
    case QEvent::WindowTitleChange:
        showEmptyCaptionAsNothing(this);
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

bool Form::eventFilter(QObject* watched, QEvent* e) {
    if (!watched->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(watched);
    if (w == this || w->window() != this)
        return false;
    if (e->type() == QEvent::Polish) {
        // Every bitmap button of the form, from the layout or made in code, is
        // polished before it can be clicked.
        if (auto* b = qobject_cast<BitBtn*>(w))
            connect(b, &BitBtn::modalResultChosen, this, &Form::setModalResult,
                    Qt::UniqueConnection);
    }
    if (e->type() == QEvent::KeyPress)
        return handleKey(w, static_cast<QKeyEvent*>(e));
    if (e->type() == QEvent::Hide && !e->spontaneous()) {
        // A hidden panel that held the focus leaves it with the form, not with
        // the next control as Qt would have it.
        QWidget* focus = QApplication::focusWidget();
        if (focus && (focus == w || w->isAncestorOf(focus)))
            setFocus(Qt::OtherFocusReason);
    }
    return false;
}

QAbstractButton* Form::firstButton(bool (*matches)(QAbstractButton*)) const {
    QAbstractButton* found = nullptr;
    forEachInCreationOrder(this, [&](QWidget* w) {
        auto* b = qobject_cast<QAbstractButton*>(w);
        if (b && b->isVisible() && b->isEnabled() && matches(b))
            found = b;
        return found != nullptr;
    });
    return found;
}

bool Form::pressAccessKey(QChar letter) {
    QWidget* target = nullptr;
    forEachInCreationOrder(this, [&](QWidget* w) {
        if (!w->isVisible() || !w->isEnabled())
            return false;
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && accessKeyOf(b->text()) == letter)
            target = b;
        else if (auto* l = qobject_cast<QLabel*>(w);
                 l && l->buddy() && accessKeyOf(l->text()) == letter)
            target = l;
        return target != nullptr;
    });
    if (auto* b = qobject_cast<QAbstractButton*>(target)) {
        b->click();
        return true;
    }
    if (auto* l = qobject_cast<QLabel*>(target)) {
        l->buddy()->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    return false;
}

bool Form::handleKey(QWidget* receiver, QKeyEvent* key) {
    if (receiver != QApplication::focusWidget() && receiver != this)
        return false;
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    auto* focusButton = qobject_cast<QAbstractButton*>(receiver);

    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (mods & (Qt::ShiftModifier | Qt::ControlModifier))
            return focusButton != nullptr; // presses no button
        if (focusButton) {
            focusButton->click();
            return true;
        }
        if (takesEnter(receiver))
            return false;
        if (QAbstractButton* b = firstButton(isDefaultButton)) {
            b->click();
            return true;
        }
        return false;
    }
    if (key->key() == Qt::Key_Escape && mods == Qt::NoModifier) {
        if (QAbstractButton* b = firstButton(isCancelButton)) {
            b->click();
            return true;
        }
        return false;
    }
    // The key as Qt's own shortcuts match it: on a non-Latin layout the key
    // also stands for the Latin letter of its place on a Latin layout.
    const bool plainAllowed = focusButton || receiver == this;
    for (const int combined : QKeyMapper::possibleKeys(key)) {
        const QKeyCombination candidate = QKeyCombination::fromCombined(combined);
        const int k = candidate.key();
        const bool letterOrDigit =
            (k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9);
        if (!letterOrDigit)
            continue;
        const Qt::KeyboardModifiers candidateMods =
            candidate.keyboardModifiers() & ~Qt::KeypadModifier;
        const bool plain =
            candidateMods == Qt::NoModifier || candidateMods == Qt::ShiftModifier;
        if ((candidateMods == Qt::AltModifier || (plain && plainAllowed)) &&
            pressAccessKey(QChar(k)))
            return true;
    }
    return false;
}

} // namespace platform
