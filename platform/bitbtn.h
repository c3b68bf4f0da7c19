#pragma once
// A push button with a glyph left of its caption and a kind that brings its
// caption, glyph, role and modal result with it.
//
// Kinds: "custom" (nothing of its own), "ok" ("OK", default button, modal result
// 1), "cancel" ("Cancel", cancel button, modal result 2), "close" ("&Close",
// closes its window and runs no click handler). A glyph is a bitmap holding up
// to four images side by side (normal, disabled, ...); the colour of its
// bottom-left pixel is transparent.

#include "platform/modal_result.h"

#include <QImage>
#include <QPushButton>

namespace platform {

class BitBtn : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QString kind READ kind WRITE setKind)
    Q_PROPERTY(QString glyph READ glyph WRITE setGlyph)
    Q_PROPERTY(int modalResult READ modalResult WRITE setModalResult)
public:
    explicit BitBtn(QWidget* parent = nullptr);
    ~BitBtn() override;

    QString kind() const { return kind_; }
    // Sets the kind's caption, glyph, role and modal result. An unknown kind
    // throws LayoutError.
    void setKind(const QString& kind);

    // The glyph's resource or file path; empty for none. A path that holds no
    // readable image throws LayoutError.
    QString glyph() const { return glyphPath_; }
    void setGlyph(const QString& path);

    // Reported by modalResultChosen on every click, before any click handler
    // runs; mrNone reports nothing.
    int modalResult() const { return modalResult_; }
    void setModalResult(int result) { modalResult_ = result; }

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

    QString kind_ = QStringLiteral("custom");
    QString glyphPath_;
    QImage glyphs_; // all images side by side, transparency applied
    int glyphCount_ = 0;
    int modalResult_ = 0;
};

} // namespace platform
