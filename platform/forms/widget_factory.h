#pragma once
// The platform's own control classes that a layout may name, and the
// non-visual components that a form may hold.

class QObject;
class QString;
class QWidget;

namespace platform {

// A new control of the named class under parent, or nullptr when the class is
// not one of ours (the loader then falls back to Qt's own widgets).
QWidget* createPlatformWidget(const QString& className, QWidget* parent);

// A new non-visual component (a timer) owned by owner, or nullptr.
QObject* createPlatformComponent(const QString& className, QObject* owner);

} // namespace platform
