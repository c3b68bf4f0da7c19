#include "platform/forms/form_keys.h"

#include "platform/base/button_role.h"
#include "platform/forms/creation_order.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QtGui/private/qkeymapper_p.h>

namespace platform {

namespace {

bool takesEnter(const QWidget* w) {
    return qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w);
}

bool isDefaultButton(QAbstractButton* b) {
    return buttonRole(*b) == ButtonRole::Default;
}

bool isCancelButton(QAbstractButton* b) {
    return buttonRole(*b) == ButtonRole::Cancel;
}

QChar accessKeyOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == u'&') {
            if (text[i + 1] != u'&') return text[i + 1].toUpper();
            ++i;
        }
    }
    return {};
}

QAbstractButton* firstButton(const QWidget& form, bool (*matches)(QAbstractButton*)) {
    QAbstractButton* found = nullptr;
    forEachInCreationOrder(&form, [&](QWidget* w) {
        auto* b = qobject_cast<QAbstractButton*>(w);
        if (b && b->isVisible() && b->isEnabled() && matches(b)) found = b;
        return found != nullptr;
    });
    return found;
}

bool pressAccessKey(const QWidget& form, QChar letter) {
    QWidget* target = nullptr;
    forEachInCreationOrder(&form, [&](QWidget* w) {
        if (!w->isVisible() || !w->isEnabled()) return false;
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

bool handleFormKey(QWidget& form, QWidget* receiver, QKeyEvent* key) {
    if (receiver != QApplication::focusWidget() && receiver != &form) return false;
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    auto* focusButton = qobject_cast<QAbstractButton*>(receiver);

    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (mods & (Qt::ShiftModifier | Qt::ControlModifier))
            return focusButton != nullptr; // presses no button
        if (focusButton) {
            focusButton->click();
            return true;
        }
        if (takesEnter(receiver)) return false;
        if (QAbstractButton* b = firstButton(form, isDefaultButton)) {
            b->click();
            return true;
        }
        return false;
    }
    if (isCancelKey(*key)) {
        if (QAbstractButton* b = firstButton(form, isCancelButton)) {
            b->click();
            return true;
        }
        return false;
    }
    // The key as Qt's own shortcuts match it: on a non-Latin layout the key
    // also stands for the Latin letter of its place on a Latin layout.
    const bool plainAllowed = focusButton || receiver == &form;
    for (const int combined : QKeyMapper::possibleKeys(key)) {
        const QKeyCombination candidate = QKeyCombination::fromCombined(combined);
        const int k = candidate.key();
        const bool letterOrDigit =
            (k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9);
        if (!letterOrDigit) continue;
        const Qt::KeyboardModifiers candidateMods =
            candidate.keyboardModifiers() & ~Qt::KeypadModifier;
        const bool plain = candidateMods == Qt::NoModifier || candidateMods == Qt::ShiftModifier;
        if ((candidateMods == Qt::AltModifier || (plain && plainAllowed)) &&
            pressAccessKey(form, QChar(k)))
            return true;
    }
    return false;
}

void keepFocusAfterHide(QWidget& form, QWidget* hidden) {
    // A hidden panel that held the focus leaves it with the form, not with the
    // next control as Qt would have it.
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == hidden || hidden->isAncestorOf(focus)))
        form.setFocus(Qt::OtherFocusReason);
}

// The rules' look at the events of every window, before the widget that they
// are for sees them.
class FormKeyFilter : public QObject {
public:
    FormKeyFilter(QObject* application, const QMetaObject& formClass)
        : QObject(application), formClass_(formClass) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        const QEvent::Type type = e->type();
        if ((type != QEvent::KeyPress && type != QEvent::Hide) || !watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        QWidget* form = w->window();
        if (!form->metaObject()->inherits(&formClass_)) return false;
        if (w == form) {
            // Keys for the form itself, with no control focused; not those that
            // a focused control (a read-only edit box) left unhandled to its parents.
            if (type != QEvent::KeyPress) return false;
            QWidget* focus = QApplication::focusWidget();
            return (!focus || focus == form) &&
                   handleFormKey(*form, form, static_cast<QKeyEvent*>(e));
        }
        if (type == QEvent::KeyPress) return handleFormKey(*form, w, static_cast<QKeyEvent*>(e));
        if (!e->spontaneous()) keepFocusAfterHide(*form, w);
        return false;
    }

private:
    const QMetaObject& formClass_;
};

} // namespace

void installFormKeyRules(const QMetaObject& formClass) {
    // One filter for the application object's life; a later application object
    // (tests make one per run, but may make another) gets its own.
    static QPointer<QObject> installed;
    if (installed && installed->parent() == QCoreApplication::instance()) return;
    auto* filter = new FormKeyFilter(QCoreApplication::instance(), formClass);
    QCoreApplication::instance()->installEventFilter(filter);
    installed = filter;
}

} // namespace platform
