#include "platform/widget_factory.h"

#include <QString>
#include <QWidget>

namespace platform {

QWidget* createPlatformWidget(const QString& className, QWidget* parent) {
    (void)className;
    (void)parent;
    return nullptr;
}

QObject* createPlatformComponent(const QString& className, QObject* owner) {
    (void)className;
    (void)owner;
    return nullptr;
}

} // namespace platform
