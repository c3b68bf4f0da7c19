#pragma once
// The application object: title, icon, the windows it owns, the message loop,
// the default error display for every error that no handler catches, and the
// report of an error during start-up. It stands above the forms: it owns them,
// ends the program when the main form closes, and ties every modal window to
// the main window.

#include <QApplication>
#include <exception>
#include <functional>
#include <vector>

namespace platform {

class Form;

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    ~Application() override;

    static Application* instance();

    // Shown by the taskbar entry (taskbar_entry.h) and as the caption of the
    // error display. Separate from the main window's caption.
    QString title() const { return title_; }
    void setTitle(const QString& title);
    void setIcon(const QIcon& icon);

    // Creates a form that the application owns until shutdown; the first one
    // created is the main form.
    template <class T> T* createForm() {
        T* form = new T();
        adopt(form);
        return form;
    }
    Form* mainForm() const { return forms_.empty() ? nullptr : forms_.front(); }

    // Runs setup (window creation); an error there is reported by the start-up
    // error box and gives exit code 1 without a message loop. Otherwise shows
    // the main form as the process was asked to show it (start_show.h), runs
    // the loop and shuts down with exit code 0.
    int start(const std::function<void()>& setup);

    // Handles every pending message, then returns.
    static void processMessages();
    // Ends the message loop; shutdown follows.
    void terminate();

    // The default error display, the one that showError uses while the
    // application lives (error_display.h): mouse capture released, nothing shown
    // for the silent kind, otherwise a stop box with the message and the "." rule.
    void showException(const std::exception& error);

    bool notify(QObject* receiver, QEvent* e) override;

private:
    class ModalParents;
    void adopt(Form* form);
    void shutdown();

    QString title_;
    std::vector<Form*> forms_;
};

// The error display's text: a "." is appended unless the message is empty or its
// last character's code is not greater than that of ".".
QString errorDisplayText(const QString& message);

// "Exception %s in module %s at %p.\n%s%s" for an error raised before the loop.
QString startupErrorText(const std::exception& error, const QString& module);

} // namespace platform
