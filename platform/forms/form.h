#pragma once
// The base of every window and its life: the modal loop, the placement on the
// screen, the activation. Its layout is read at construction (form_loader.h)
// and applied here: the border, the position, the handlers, the links of the
// file-system controls and the bitmap buttons' modal results; its controls are bound by object
// name, and its keys meet the keyboard rules of a classic form (form_keys.h).

#include "platform/base/require_control.h"
#include "platform/controls/modal_result.h"
#include "platform/controls/screen_centre.h"

#include <QPalette>
#include <QWidget>

class QEventLoop;

namespace platform {

class Form : public QWidget {
    Q_OBJECT
    Q_PROPERTY(BorderStyle borderStyle READ borderStyle WRITE setBorderStyle)
    Q_PROPERTY(Position position READ position WRITE setPosition)
public:
    // bsSizeable: the window system's own frame. bsSingle: a fixed size, with
    // a minimise box. bsDialog: a fixed size, a dialog's frame, a close box only.
    enum BorderStyle : int { bsSizeable, bsSingle, bsDialog };
    Q_ENUM(BorderStyle)
    // poDefault: where the window system puts it. poDesigned: the layout's
    // "designedPos", in screen coordinates. poScreenCenter: centred on the
    // primary screen by the outer size.
    enum Position : int { poDefault, poDesigned, poScreenCenter };
    Q_ENUM(Position)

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
    // Closed while not shown modally (the close box, Alt+F4, a quit request).
    void closed();

protected:
    explicit Form(QWidget* parent = nullptr);

    // Loads the layout (a Qt resource path) into this form (see FormLoader) and
    // applies what it says of the window. Throws LayoutError.
    void loadLayout(const QString& resourcePath);

    // The form's colours made from the application's palette (by default the
    // palette itself); faint text in them is then made readable, and so is a
    // control's own colour from the layout (textColor). Applied when the layout
    // is loaded and again whenever the application's palette changes.
    virtual QPalette formPalette(QPalette application) const { return application; }

    // The control or component of the loaded layout with that name and class;
    // a missing name or a wrong class throws LayoutError naming form and control.
    template <class T> T* control(const char* name) const {
        return requireControl<T>(*this, QString::fromUtf8(name));
    }

    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // The layout's builder sets these by name, the enumerations giving the
    // names; a value that is none of them fails the layout.
    BorderStyle borderStyle() const { return borderStyle_; }
    Position position() const { return position_; }
    void setBorderStyle(BorderStyle style) { borderStyle_ = style; }
    void setPosition(Position position) { position_ = position; }

    void applyBorderStyle();
    void placeOnScreen();
    void applyColours();

    int modalResult_ = mrNone;
    QEventLoop* modalLoop_ = nullptr;
    bool activationPending_ = false;
    BorderStyle borderStyle_ = bsSizeable;
    Position position_ = poDefault;
    QPoint designedPosition_;
    FramedPlacement placement_{[this](QWidget*) { placeOnScreen(); }};
};

} // namespace platform
