#pragma once
// Shows a line edit whose text takes turns between a few values (the blink's
// indicator, "1" and "2") from frames kept on the display's side: a change of
// text presents the frame drawn for that text before, on the display's next
// vertical blank, in place of laying the text out and repainting it through
// the toolkit at every change. Anything else that may change the look (size,
// place, colours, font, focus, activation, a widget laid over it) drops the
// frames. While the edit holds the focus (a cursor blinks), or where the
// display has no frame surface (frame_surface.h), the toolkit draws it.
//
// Text set through setText() while a kept frame shows it is not laid out
// either: the edit takes it as soon as anything may look at it other than the
// screen (the user, assistive technology) or the frames are drawn again.

#include <QAccessible>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>
#include <array>
#include <memory>
#include <optional>

class QLineEdit;

namespace platform {

class CoverWatch;
class FrameSurface;

class EditFaces : public QObject, private QAccessible::ActivationObserver {
    Q_OBJECT
public:
    explicit EditFaces(QLineEdit* edit);
    ~EditFaces() override;

    // Sets the edit's text. Where a kept frame shows the edit with that text
    // and no assistive technology is on, that frame is presented and the edit
    // takes the text later (see above); else as QLineEdit::setText.
    void setText(const QString& text);

    // Whether the edit is shown from frames now.
    bool isPresenting() const { return presenting_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // What a frame shows beyond the look the others share.
    struct Face {
        QString text;
        int cursor = -1;
        int selectionStart = -1;
        qsizetype selectionLength = 0;
        bool operator==(const Face&) const = default;
    };
    Face faceNow() const;
    // Presents the frame of the edit as it is now, drawing it if no frame has it.
    void showFace();
    // Compares where and whether the edit can be shown from frames; drops the frames.
    void sync();
    void markStale();
    void setPresenting(bool presenting);
    // The edit takes the text set last, if it has not yet.
    void takePending();
    void accessibilityActiveChanged(bool active) override;

    QLineEdit* edit_;
    std::unique_ptr<FrameSurface> surface_;
    CoverWatch* cover_ = nullptr;
    bool unavailable_ = false;
    bool presenting_ = false;
    bool drawing_ = false;
    bool toolkitPainted_ = false; // the edit has been painted once by the toolkit
    QRect deviceGeometry_;
    std::array<Face, 2> faces_;
    std::array<bool, 2> kept_{};
    int shown_ = -1;
    std::optional<QString> pending_;
    QTimer later_;
};

} // namespace platform
