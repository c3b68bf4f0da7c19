#pragma once
// Shows a line edit whose text takes turns between a few values (the blink's
// indicator, "1" and "2") from frames kept on the display's side: a change of
// text presents the frame drawn for that text before, on the display's next
// vertical blank, in place of laying the text out and repainting it through
// the toolkit at every change. Anything else that may change the look (size,
// place, colours, font, focus, activation, a widget laid over it) drops the
// frames. While the edit holds the focus (a cursor blinks), or where the
// display has no frame surface (frame_surface.h), the toolkit draws it.

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>
#include <array>
#include <memory>

class QLineEdit;

namespace platform {

class CoverWatch;
class FrameSurface;

class EditFaces : public QObject {
    Q_OBJECT
public:
    explicit EditFaces(QLineEdit* edit);
    ~EditFaces() override;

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
    int next_ = 0; // the slot a new face replaces
    QTimer later_;
};

} // namespace platform
