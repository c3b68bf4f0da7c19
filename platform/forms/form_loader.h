#pragma once
// Reads a .ui layout into a root widget that already exists and builds its
// controls: the platform's own classes by name, the tab order, the settings
// that the form library handles itself (pixelFont, "Family,pixels[,bold]
// [,unshaped]", the root's before its
// controls exist, so that they take it at creation; autoSize, a property of
// the controls that have it, applied last), the root's non-visual components
// and their "<component>.<setting>" values. What the layout says of the window
// itself and of its handlers is returned, for the form to apply. Any mistake in it fails with
// LayoutError, which escapes the form's constructor and so fails start-up.

#include "platform/forms/ui_reader.h"

#include <QList>
#include <QPoint>
#include <QString>

class QWidget;

namespace platform {

// The root's own settings as the layout gives them.
struct LayoutRoot {
    // The root's "borderStyle" and "position" as its own enumerations took the
    // names (0 when the layout gives none, -1 for a name they lack).
    int borderStyle = 0;
    int position = 0;
    QPoint designedPosition; // "designedPos", in screen coordinates
};

struct LoadedLayout {
    LayoutRoot root;
    QList<LayoutConnection> connections;
};

class FormLoader {
public:
    // Loads the layout (a Qt resource or file path) into root, whose object
    // name becomes the layout root's. Throws LayoutError.
    static LoadedLayout load(QWidget& root, const QString& path);
};

} // namespace platform
