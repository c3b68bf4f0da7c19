#pragma once
// Follows the widgets that lie above a widget in its window (later siblings of
// it and of its ancestors, which the toolkit draws over it) and tells when one
// is shown, hidden, moved, resized or restacked, when one is added, and when
// an ancestor moves: a native surface laid over the widget must leave them out
// and follow its place.

#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QVector>

class QWidget;

namespace platform {

class CoverWatch : public QObject {
    Q_OBJECT
public:
    // Watches from now on the widgets above `widget` as the tree stands.
    explicit CoverWatch(QWidget* widget);

    // The part of the widget that widgets above it cover, in its own coordinates.
    QRegion covered() const;

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void watch(QWidget* above);

    QWidget* widget_;
    QVector<QObject*> ancestors_;
    QVector<QPointer<QWidget>> above_;
};

} // namespace platform
