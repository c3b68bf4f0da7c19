#pragma once
// The base of every window and its life: the modal loop, the placement on the
// screen, the activation. Its layout is loaded at construction (form_loader.h),
// its controls are bound by object name, and it keeps the keyboard rules of a
// classic form (form_keys.h).

#include "platform/errors.h"
#include "platform/modal_result.h"
#include "platform/screen_centre.h"

#include <QHash>
#include <QMetaMethod>
#include <QPalette>
#include <QWidget>

class QEventLoop;

namespace platform {

class Form : public QWidget {
    Q_OBJECT
public:
    ~Form() override;

    // Shows the form application-modal and runs a local loop until a modal
    // result is set or the form is closed; returns that result (mrCancel when
    // closed by the close box, Alt+F4 or a quit request). The form is hidden again.
    int showModal();
    int modalResult() const { return modalResult_; }
    void setModalResult(int result);

signals:
    // The first activation after each showing of the form (the layout binds
    // it to the handler FormActivate).
    void activated();

protected:
    explicit Form(QWidget* parent = nullptr);

    // Loads the layout (a Qt resource path) into this form (see FormLoader).
    // Throws LayoutError.
    void loadLayout(const QString& resourcePath);

    // The form's colours made from the application's palette (by default the
    // palette itself); faint text in them is then made readable, and so is a
    // control's own colour from the layout (textColor). Applied when the layout
    // is loaded and again whenever the application's palette changes.
    virtual QPalette formPalette(QPalette application) const { return application; }

    // The control or component of the loaded layout with that name and class;
    // a missing name or a wrong class throws LayoutError naming form and control.
    template <class T> T* control(const char* name) const {
        T* found = qobject_cast<T*>(findObject(name));
        if (!found) throw LayoutError(missingControlMessage(name));
        return found;
    }

    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private slots:
    // Runs the handler that the layout binds to the signal being emitted.
    void runLayoutHandler();

private:
    friend class FormSettings; // the layout loader's binding of handlers
    QObject* findObject(const char* name) const;
    QString missingControlMessage(const char* name) const;
    static void placeOnScreen(QWidget* form);
    void applyColours();

    int modalResult_ = mrNone;
    QEventLoop* modalLoop_ = nullptr;
    bool activationPending_ = false;
    QHash<QPair<QObject*, int>, QMetaMethod> handlers_;
    FramedPlacement placement_{&Form::placeOnScreen};
};

} // namespace platform
