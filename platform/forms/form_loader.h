#pragma once
// Reads a form's .ui layout and applies everything in it: the controls (the
// platform's own classes by name), the tab order, the settings that the form
// library handles itself (pixelFont; the form's borderStyle and position, which
// must be values of their enumerations; autoSize, a property of the controls
// that have it, applied last; the colours, a control's textColor included, are
// the form's own), the root's non-visual components and their
// "<component>.<setting>" values, the event bindings to handler slots, and the
// links between the file-system controls. Any mistake in it fails with
// LayoutError, which escapes the form's constructor and so fails start-up.

class QString;

namespace platform {

class Form;

class FormLoader {
public:
    // Loads the layout (a Qt resource or file path) into the already-constructed
    // form, whose object name becomes the layout root's. Throws LayoutError.
    static void load(Form& form, const QString& path);
};

} // namespace platform
