#include "platform/form_loader.h"

#include "platform/form.h"
#include "platform/widget_factory.h"

namespace platform {

FormLoader::FormLoader(Form* root) : root_(root) {}

QWidget* FormLoader::createWidget(const QString& className, QWidget* parent,
                                  const QString& name) {
    if (!parent && !rootCreated_) {
        rootCreated_ = true;
        root_->setObjectName(name);
        return root_;
    }
    // A container may keep its children in an inner widget (the scroll box's content).
    if (parent) {
        const QVariant inner = parent->property("childContainer");
        if (inner.isValid())
            parent = inner.value<QWidget*>();
    }
    QWidget* w = createPlatformWidget(className, parent);
    if (!w)
        w = QUiLoader::createWidget(className, parent, name);
    if (w)
        w->setObjectName(name);
    return w;
}

} // namespace platform
