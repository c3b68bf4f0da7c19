#include "platform/forms/accessibility.h"

#include "platform/controls/image_view.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFrame>
#include <QLineEdit>
#include <utility>
#include <vector>

namespace platform {

namespace {

std::vector<std::pair<const char*, AccessibleMaker>>& makers() {
    static std::vector<std::pair<const char*, AccessibleMaker>> list;
    return list;
}

// Qt asks for each class from the object's own up to QObject; answering for
// a base class covers every class derived from it.
QAccessibleInterface* accessibleFor(const QString& className, QObject* object) {
    for (const auto& [name, make] : makers())
        if (className == QLatin1String(name)) return make(object);
    return nullptr;
}

// A read-only edit box: text that can be read and selected but not edited.
// Qt's own reading of a line edit says "editable" whatever it allows.
class ReadOnlyLineEdit : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ReadOnlyLineEdit(QLineEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.selectableText = true;
        return state;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return edit()->text();
        return QAccessibleWidget::text(t);
    }

    // The text, its caret and its selection, as the box has them.
    QString text(int start, int end) const override {
        return edit()->text().mid(start, end - start);
    }
    int characterCount() const override { return int(edit()->text().size()); }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !edit()->hasSelectedText()) return;
        *start = edit()->selectionStart();
        *end = *start + int(edit()->selectedText().size());
    }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { edit()->deselect(); }
    void setSelection(int, int start, int end) override {
        edit()->setSelection(start, end - start);
    }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint& point) const override {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        (void)offset;
        return {};
    }

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
};

} // namespace

void installAccessibleRole(const QMetaObject& cls, AccessibleMaker make) {
    auto& list = makers();
    if (list.empty()) QAccessible::installFactory(accessibleFor);
    for (const auto& entry : list)
        if (qstrcmp(entry.first, cls.className()) == 0) return;
    list.emplace_back(cls.className(), make);
}

void installAccessibleRoles() {
    // A plain frame holds controls (a panel) or draws a box (a bevel); Qt
    // reads it as a top-level window's frame.
    installAccessibleRole(QFrame::staticMetaObject, [](QObject* object) -> QAccessibleInterface* {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Pane);
    });
    // Only a read-only one: an editable box is Qt's own.
    installAccessibleRole(QLineEdit::staticMetaObject,
                          [](QObject* object) -> QAccessibleInterface* {
                              auto* edit = static_cast<QLineEdit*>(object);
                              return edit->isReadOnly() ? new ReadOnlyLineEdit(edit) : nullptr;
                          });
    installAccessibleRole(
        ImageView::staticMetaObject, [](QObject* object) -> QAccessibleInterface* {
            return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
        });
}

void refreshAccessibleRoles(QWidget* window) {
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        if (!edit->isReadOnly()) continue;
        QAccessibleInterface* reading = QAccessible::queryAccessibleInterface(edit);
        if (reading && !dynamic_cast<ReadOnlyLineEdit*>(reading))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(reading));
    }
}

} // namespace platform
