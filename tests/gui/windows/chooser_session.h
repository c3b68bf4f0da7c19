#pragma once
// What every chooser test on the standard picture folder shares (header only:
// each GUI test is one source file): the folder, made anew for each test and
// the process's current folder while it runs, a window that stands for the
// main window, the sounds played, and the chooser with helpers to read it.

#include "Picdlg/picdlg.h"
#include "chooser_fixture.h"
#include "chooser_start.h"
#include "gui_test.h"
#include "message_box.h"
#include "modal.h"
#include "platform/filectrls/file_list_box.h"
#include "platform/graphics/picture.h"
#include "sound_recorder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <functional>
#include <memory>
#include <sys/stat.h>

namespace chooser {

using guitest::ShownBox;

// Records the next modal window, of any kind, and closes it as a window.
inline void recordNextBox(ShownBox& seen, int timeoutMs = 5000,
                          std::function<void(QWidget*)> whileShown = {}) {
    guitest::captureNextBox(seen, {.key = Qt::Key_unknown,
                                   .timeoutMs = timeoutMs,
                                   .mustBeMessageBox = false,
                                   .whileShown = std::move(whileShown)});
}

inline QSize pictureSize(const platform::Picture& p) {
    return {p.width(), p.height()};
}

// A test class derives from QObject and this, and calls start() from its
// init() and finish() from its cleanup().
class Session {
protected:
    std::unique_ptr<Folder> folder;
    std::unique_ptr<TPicturedialog> dlg;
    guitest::SoundRecorder sounds;
    // Stands for the main window, which is active whenever the chooser is not.
    std::unique_ptr<QWidget> mainWindow;

    void start() {
        sounds.start();
        PictureChosen = false;
        mainWindow = std::make_unique<QWidget>();
        mainWindow->resize(200, 100);
        mainWindow->show();
        QVERIFY(QTest::qWaitForWindowActive(mainWindow.get()));
        makeFolder();
    }
    void finish() {
        dlg.reset();
        mainWindow.reset();
        folder.reset();
        sounds.stop();
        guitest::verifyCleanUp();
    }

    // The folder every test starts in. Listed: A.BMP 119 x 96, b.jpg 227 x 149,
    // c.bmp 128 x 95, empty.jpg, PHOTO.JPG 227 x 149, readonly.bmp 192 x 144,
    // text.bmp (not a picture). Not listed: a .jpeg, a dot file, a FIFO, links
    // to a FIFO and to endless devices (reading either would never end), folders.
    void makeFolder() {
        folder = std::make_unique<Folder>();
        QVERIFY(folder->isValid());
        QVERIFY(copyCorpus("libjpeg-turbo/vgl_6434_0018a.bmp", folder->file("A.BMP")));
        QVERIFY(copyCorpus("libjpeg-turbo/testorig.jpg", folder->file("b.jpg")));
        QVERIFY(copyCorpus("libjpeg-turbo/vgl_6548_0026a.bmp", folder->file("c.bmp")));
        QVERIFY(writeFile(folder->file("empty.jpg"), {}));
        QVERIFY(copyCorpus("edge/grayscale.jpg", folder->file("PHOTO.JPG")));
        QVERIFY(copyCorpus("libjpeg-turbo/shira_bird8.bmp", folder->file("readonly.bmp")));
        QVERIFY(QFile::setPermissions(folder->file("readonly.bmp"), QFileDevice::ReadOwner));
        QVERIFY(writeFile(folder->file("text.bmp"), "This is not a picture.\n"));
        QVERIFY(copyCorpus("libjpeg-turbo/testorig.jpg", folder->file("x.jpeg")));
        QVERIFY(copyCorpus("libjpeg-turbo/testorig.jpg", folder->file(".hidden.jpg")));
        QCOMPARE(::mkfifo(QFile::encodeName(folder->file("pipe.jpg")).constData(), 0600), 0);
        QVERIFY(QFile::link("pipe.jpg", folder->file("q.bmp")));
        QVERIFY(QFile::link("/dev/zero", folder->file("z.jpg")));
        QVERIFY(QFile::link("/dev/urandom", folder->file("u.bmp")));
        QVERIFY(QDir(folder->path()).mkdir("Folder.bmp"));
        QVERIFY(QDir(folder->path()).mkdir("sub"));
    }
    void openChooser() {
        dlg = shownChooser();
        QVERIFY(dlg);
    }
    // The modal display as the program uses it. Offscreen, no window manager
    // hands the activation back when the chooser hides, so the test does.
    int showModal(TPicturedialog* d) {
        const int result = d->showModal();
        mainWindow->activateWindow();
        if (!QTest::qWaitForWindowActive(mainWindow.get()))
            qWarning("the main window did not become active again");
        return result;
    }
    int row(const char* name) const { return rowOf(dlg->FileListBox1, QString::fromUtf8(name)); }
    QString inFolder(const char* name) const { return folder->file(QString::fromUtf8(name)); }
    QSize preview() const { return pictureSize(dlg->previewPicture()); }
    QString focusName() const {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QString();
    }
};

} // namespace chooser
