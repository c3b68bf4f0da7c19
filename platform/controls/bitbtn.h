#pragma once
// A push button with a glyph left of its caption and a kind that brings its
// caption, glyph, role (base/button_role.h) and modal result with it.
//
// Kinds: bkCustom (nothing of its own), bkOK ("OK", default button, modal result
// mrOk), bkCancel ("Cancel", cancel button, modal result mrCancel), bkClose
// ("&Close", closes its window and runs no click handler). A glyph is a bitmap holding up
// to four images side by side (normal, disabled, ...); the colour of its
// bottom-left pixel is transparent.

#include "platform/controls/modal_result.h"

#include <QImage>
#include <QPushButton>

namespace platform {

class BitBtn : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(Kind kind READ kind WRITE setKind)
    Q_PROPERTY(QString glyph READ glyph WRITE setGlyph)
    Q_PROPERTY(platform::ModalResult modalResult READ modalResult WRITE setModalResult)
public:
    enum Kind : int { bkCustom, bkOK, bkCancel, bkClose };
    Q_ENUM(Kind)

    explicit BitBtn(QWidget* parent = nullptr);
    ~BitBtn() override;

    Kind kind() const { return kind_; }
    // Sets the kind's caption, glyph, role and modal result. A value that is no
    // kind throws LayoutError.
    void setKind(Kind kind);

    // The glyph's resource or file path; empty for none. A path that holds no
    // readable image throws LayoutError.
    QString glyph() const { return glyphPath_; }
    void setGlyph(const QString& path);

    // Reported by modalResultChosen on every click, before any click handler
    // runs; mrNone reports nothing.
    ModalResult modalResult() const { return modalResult_; }
    void setModalResult(ModalResult result) { modalResult_ = result; }

    // The image drawn for the current state, transparency applied (null without a glyph).
    QImage glyphImage() const;

    // Space between glyph and caption, in pixels.
    static constexpr int glyphSpacing = 4;

    QSize sizeHint() const override;

signals:
    // The form that holds the button takes the result as its own.
    void modalResultChosen(int result);

protected:
    void paintEvent(QPaintEvent* e) override;
    // Runs on every click (mouse, key, click()) before the clicked signal.
    void nextCheckState() override;

private:
    void loadGlyph(const QString& path);

    Kind kind_ = bkCustom;
    QString glyphPath_;
    QImage glyphs_; // all images side by side, transparency applied
    int glyphCount_ = 0;
    ModalResult modalResult_ = mrNone;
};

} // namespace platform
