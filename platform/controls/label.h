#pragma once
// A label that can size itself to its text, as the image view sizes itself to
// its picture: auto size means the control takes the size of what it shows,
// left and top kept.

#include <QLabel>

namespace platform {

class Label : public QLabel {
    Q_OBJECT
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
public:
    explicit Label(QWidget* parent = nullptr);
    ~Label() override;

    // With auto size the label takes its text's size in its font, when auto size
    // is switched on and whenever the font changes.
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);

protected:
    void changeEvent(QEvent* e) override;

private:
    void applyAutoSize();

    bool autoSize_ = false;
};

} // namespace platform
