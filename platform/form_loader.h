#pragma once
// Loads a .ui layout into an already-constructed form: the root element is the
// form itself, and the platform's own control classes are created by name.

#include <QUiLoader>

namespace platform {

class Form;

class FormLoader : public QUiLoader {
public:
    explicit FormLoader(Form* root);
    QWidget* createWidget(const QString& className, QWidget* parent,
                          const QString& name) override;

private:
    Form* root_;
    bool rootCreated_ = false;
};

} // namespace platform
