#pragma once
// The two real windows as the program creates them, in a temporary folder of
// pictures made by the test, and a driver for the chooser's modal display.

#include "Picdlg/picdlg.h"
#include "chooser_start.h"
#include "gui_test.h"
#include "main_window/form1.h"
#include "message_box.h"
#include "modal.h"
#include "platform/controls/bitbtn.h"
#include "platform/controls/image_view.h"
#include "platform/controls/timer.h"
#include "platform/filectrls/file_list_box.h"
#include "platform/graphics/picture.h"
#include "sound_recorder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <vector>

namespace guitest {

// A picture of one colour with a black mark in its top-left corner.
inline void writeBitmap(const QString& path, QSize size, QColor color) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QPainter(&image).fillRect(0, 0, 4, 4, Qt::black);
    QVERIFY(image.save(path, "BMP"));
}

class MainWindowFixture {
public:
    QTemporaryDir dir;
    TForm1* form = nullptr;
    SoundRecorder sounds;

    // Makes the pictures, then the windows in the program's order, with the
    // module state as at process start.
    void setUp() {
        QDir::setCurrent(dir.path());
        writeBitmap(dir.filePath("a.bmp"), {640, 480}, Qt::red);
        writeBitmap(dir.filePath("b.bmp"), {640, 480}, Qt::blue);
        writeBitmap(dir.filePath("big.bmp"), {900, 700}, Qt::yellow);
        writeBitmap(dir.filePath("small.bmp"), {320, 240}, Qt::green);
        QFile text(dir.filePath("notes.bmp"));
        text.open(QIODevice::WriteOnly);
        text.write("not a picture\n");
        text.close();
        Picture1Loaded = Picture2Loaded = ShowingPicture1 = PictureChosen = false;
        Picture1Name.clear();
        Picture2Name.clear();
        auto* app = platform::Application::instance();
        form = app->createForm<TForm1>();
        QVERIFY(chooser::startFolderShown(app->createForm<TPicturedialog>()));
        sounds.start();
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form));
    }
    void tearDown() {
        sounds.stop();
        delete Picturedialog;
        delete form;
        form = nullptr;
        QDir::setCurrent(QDir::tempPath());
    }

    // Loads a slot through the chooser: selects the named entry (none when
    // empty) and closes with OK, or with Cancel when ok is false.
    void load(int slot, const QString& entry, bool ok = true) {
        onNextModal([entry, ok](QWidget* modal) {
            auto* chooser = qobject_cast<TPicturedialog*>(modal);
            QVERIFY(chooser);
            if (!entry.isEmpty()) clickEntry(chooser, entry);
            QTest::mouseClick(ok ? chooser->BitBtn1 : chooser->BitBtn2, Qt::LeftButton);
        });
        (slot == 1 ? form->Button1 : form->Button2)->click();
        QVERIFY(modalHandled());
    }
    static void clickEntry(TPicturedialog* chooser, const QString& entry) {
        platform::FileListBox* list = chooser->FileListBox1;
        const int row = list->entries().indexOf(entry);
        QVERIFY2(row >= 0, qPrintable(entry));
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // Milliseconds until the next blink step, or -1 when none comes within limitMs.
    static qint64 nextStepWithin(qint64 limitMs) {
        const bool showing = ShowingPicture1;
        QElapsedTimer clock;
        clock.start();
        while (ShowingPicture1 == showing) {
            if (clock.elapsed() > limitMs) return -1;
            QTest::qWait(5);
        }
        return clock.elapsed();
    }

    // The front view: the one drawn last in the display area.
    platform::ImageView* frontView() const {
        const QObjectList& order = form->Image1->parentWidget()->children();
        return order.indexOf(form->Image1) > order.indexOf(form->Image2) ? form->Image1
                                                                         : form->Image2;
    }
    // A pixel of the display area as the screen shows it, in the views' coordinates.
    QColor shownAt(int x, int y) const {
        QWidget* area = form->Image1->parentWidget();
        const QImage shot = area->grab(QRect(x, y, 1, 1)).toImage();
        return shot.pixelColor(0, 0);
    }
};

} // namespace guitest
