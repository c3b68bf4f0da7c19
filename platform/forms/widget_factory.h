#pragma once
// The control classes that a layout may name, the platform's own and the
// toolkit's, and the non-visual components that a form may hold.

class QObject;
class QString;
class QWidget;

namespace platform {

// A new control of the named class under parent, or nullptr when the class is
// not one of ours.
QWidget* createPlatformWidget(const QString& className, QWidget* parent);

// A new control of one of ours or of the toolkit's plain widget classes
// that layouts use, or nullptr.
QWidget* createLayoutWidget(const QString& className, QWidget* parent);

// A new non-visual component (a timer) owned by owner, or nullptr.
QObject* createPlatformComponent(const QString& className, QObject* owner);

} // namespace platform
