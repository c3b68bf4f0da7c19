/*
 * Maps class names from a layout to new objects through plain comparisons. The layout loader
 * creates controls through createLayoutWidget, which asks createPlatformWidget first, and
 * components through createPlatformComponent. An unknown name gives nullptr, which the callers
 * turn into a LayoutError.
 */
#include "platform/forms/widget_factory.h"

#include "platform/controls/bitbtn.h"
#include "platform/controls/image_view.h"
#include "platform/controls/label.h"
#include "platform/controls/scroll_box.h"
#include "platform/controls/timer.h"
#include "platform/filectrls/directory_list_box.h"
#include "platform/filectrls/drive_combo_box.h"
#include "platform/filectrls/file_list_box.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

namespace platform {

// Names must match exactly, case included and without a scope: "Label" is found, "platform::Label"
// is not. The parent given here owns the new control.
QWidget* createPlatformWidget(const QString& className, QWidget* parent) {
    if (className == u"BitBtn") return new BitBtn(parent);
    if (className == u"ImageView") return new ImageView(parent);
    if (className == u"Label") return new Label(parent);
    if (className == u"ScrollBox") return new ScrollBox(parent);
    if (className == u"FileListBox") return new FileListBox(parent);
    if (className == u"DirectoryListBox") return new DirectoryListBox(parent);
    if (className == u"DriveComboBox") return new DriveComboBox(parent);
    return nullptr;
}

QWidget* createLayoutWidget(const QString& className, QWidget* parent) {
    // The platform's classes come first, so a name added to both lists would give the platform's
    // control.
    if (QWidget* w = createPlatformWidget(className, parent)) return w;
    if (className == u"QWidget") return new QWidget(parent);
    if (className == u"QFrame") return new QFrame(parent);
    if (className == u"QLabel") return new QLabel(parent);
    if (className == u"QLineEdit") return new QLineEdit(parent);
    if (className == u"QPlainTextEdit") return new QPlainTextEdit(parent);
    if (className == u"QPushButton") return new QPushButton(parent);
    return nullptr;
}

// Kept apart from the widgets because a component is a QObject with an owner, not a control with a
// place in the window.
QObject* createPlatformComponent(const QString& className, QObject* owner) {
    if (className == u"Timer") return new Timer(owner);
    return nullptr;
}

} // namespace platform
