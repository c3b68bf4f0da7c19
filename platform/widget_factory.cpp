/*
 * Creates a platform object from its class name, compared exactly and with case; an unknown name
 * yields nullptr, which the caller must expect.
 */
#include "platform/widget_factory.h"

#include "platform/bitbtn.h"
#include "platform/timer.h"

#include <QString>
#include <QWidget>

namespace platform {

QWidget* createPlatformWidget(const QString& className, QWidget* parent) {
    if (className == u"BitBtn") return new BitBtn(parent);
    return nullptr;
}

QObject* createPlatformComponent(const QString& className, QObject* owner) {
    if (className == u"Timer") return new Timer(owner);
    return nullptr;
}

} // namespace platform
