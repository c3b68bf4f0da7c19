// The picture chooser loading what is selected: by clicks and keys, only with
// the left button, stretched into the preview; files that fail to load, or
// that turn hostile after they were listed, warn and leave the chooser answering.

#include "chooser_session.h"
#include "platform/base/native_path.h"
#include "platform/controls/image_view.h"
#include "platform/graphics/file_reads.h"
#include "platform/graphics/raster_pool.h"
#include "support/jpeg/jpeg_crafted.h"
#include "support/jpeg/jpeg_writer.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSignalSpy>
#include <cstdlib>
#include <set>
#include <unistd.h>
// clang-format off
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

using chooser::clickRow;
using chooser::recordNextBox;
using chooser::rowOf;
using chooser::ShownBox;
using chooser::type;

namespace {

// A file system under the chooser that truncates the file being read to half
// its size at its second read, after the size was taken and checked.
struct ShrinkingFile {
    static inline QByteArray path;
    static inline int reads = 0;
    static ssize_t read(int fd, void* buffer, size_t count, off_t offset) {
        if (++reads == 2) {
            // A truncation that did not happen would let the load pass for
            // the wrong reason.
            struct stat info;
            if (::stat(path.constData(), &info) != 0 ||
                ::truncate(path.constData(), info.st_size / 2) != 0)
                std::abort();
        }
        return ::pread(fd, buffer, count, offset);
    }
};

} // namespace

class ChooserLoadingTest : public QObject, chooser::Session {
    Q_OBJECT

private slots:
    void init() { start(); }

    void previewRastersAreReusedOnlyWhenNothingElseHoldsThem_data() {
        QTest::addColumn<QString>("extension");
        QTest::newRow("JPEG files (the raster made at the first drawing)") << "jpg";
        QTest::newRow("bitmaps (the raster made at the load)") << "bmp";
    }
    // Browsing pictures of one size: a preview's raster serves a later
    // preview once nothing else holds it, never while another copy of its
    // picture does (as the main window's does once the picture is taken), and
    // a picture decoded into a raster that held another gives the pixels it
    // gives in fresh memory.
    void previewRastersAreReusedOnlyWhenNothingElseHoldsThem() {
        QFETCH(QString, extension);
        const QStringList names = {"big1." + extension, "big2." + extension};
        for (int i = 0; i < 2; ++i) { // 4.8 MB as a raster: large enough to be kept
            QImage image(1200, 1000, QImage::Format_RGB32);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    image.setPixel(x, y, qRgb(x * (i + 1), y * (2 - i), (x ^ y) & 0xff));
            if (extension == u"jpg")
                QVERIFY(chooser::writeFile(folder->file(names[i]), testsupport::encodeJpeg(image)));
            else
                QVERIFY(image.save(folder->file(names[i]), "bmp"));
        }
        openChooser();
        QElapsedTimer sinceKept;
        const auto select = [&](const QString& name) {
            sinceKept.restart();
            clickRow(dlg->FileListBox1, rowOf(dlg->FileListBox1, name));
            dlg->Image1->grab(); // the preview's drawing decodes a JPEG picture
            return dlg->previewPicture().drawable();
        };
        select(names[0]);
        const platform::Picture held = dlg->previewPicture();
        const QImage first = held.drawable().copy();
        const QImage second = select(names[1]).copy();
        QVERIFY(held.drawable().constBits() != dlg->previewPicture().drawable().constBits());
        QVERIFY(held.drawable() == first);

        // Now nothing else holds the preview's raster: the next two
        // selections may take a raster that held the other picture. A raster
        // is told by its serial number (the high half of its cache key), not by
        // its address, which fresh memory may have again.
        const auto serial = [](const QImage& image) { return image.cacheKey() >> 32; };
        std::set<qint64> rasters = {serial(dlg->previewPicture().drawable())};
        bool reused = false;
        for (int i = 0; i < 2; ++i) {
            const QImage shown = select(names[i]);
            QVERIFY(shown == (i == 0 ? first : second));
            reused = reused || rasters.count(serial(shown)) > 0;
            rasters.insert(serial(shown));
        }
        // A raster is kept for a moment: a machine too busy to select the next
        // file within it takes fresh memory, rightly.
        if (sinceKept.elapsed() < platform::kRasterKeptMs / 2)
            QVERIFY2(reused, "no preview took a raster of an earlier one");
        QVERIFY(held.drawable() == first);
    }

    void cleanup() { finish(); }

    void clicksAndKeysLoadEveryFileSelected() {
        openChooser();
        QSignalSpy notified(dlg->FileListBox1, &platform::FileListBox::selectionClick);
        clickRow(dlg->FileListBox1, row("A.BMP"));
        QCOMPARE(preview(), QSize(119, 96));
        QCOMPARE(dlg->Edit1->text(), QStringLiteral("A.BMP"));
        QCOMPARE(dlg->Edit1->selectedText(), QStringLiteral("A.BMP"));
        QCOMPARE(dlg->selectedPath(), inFolder("A.BMP"));

        // The selected entry clicked again is read again.
        QVERIFY(chooser::copyCorpus("libjpeg-turbo/vgl_6548_0026a.bmp", inFolder("A.BMP")));
        clickRow(dlg->FileListBox1, row("A.BMP"));
        QCOMPARE(preview(), QSize(128, 95));

        // Every key that moves the selection loads.
        QCOMPARE(focusName(), QStringLiteral("FileListBox1"));
        type(dlg.get(), Qt::Key_Down);
        QCOMPARE(preview(), QSize(227, 149));
        QCOMPARE(dlg->Edit1->text(), QStringLiteral("b.jpg"));
        ShownBox warning;
        recordNextBox(warning);
        type(dlg.get(), Qt::Key_End);
        QCOMPARE(dlg->Edit1->text(), QStringLiteral("text.bmp"));
        type(dlg.get(), Qt::Key_Up);
        QCOMPARE(preview(), QSize(192, 144));
        QCOMPARE(dlg->selectedPath(), inFolder("readonly.bmp"));
        QCOMPARE(notified.count(), 5);
        type(dlg.get(), Qt::Key_Up);
        type(dlg.get(), Qt::Key_Home);
        type(dlg.get(), Qt::Key_Home); // moves nothing: no notification
        QCOMPARE(notified.count(), 7);
        QCOMPARE(dlg->Edit1->text(), QStringLiteral("A.BMP"));
        // The End key's text.bmp warned once, without a beep.
        QVERIFY(guitest::modalHandled());
        QCOMPARE(warning.text, QStringLiteral("Cannot load this file"));
        QVERIFY(sounds.heard().empty());
    }

    void onlyTheLeftButtonSelects_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QString>("how");
        for (const auto& [button, name] :
             {std::pair{Qt::RightButton, "right"}, std::pair{Qt::MiddleButton, "middle"}}) {
            for (const char* how : {"click", "double click", "drag"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(name, how))) << button << how;
        }
    }
    void onlyTheLeftButtonSelects() {
        QFETCH(Qt::MouseButton, button);
        QFETCH(QString, how);
        openChooser();
        platform::FileListBox* list = dlg->FileListBox1;
        QSignalSpy notified(list, &platform::FileListBox::selectionClick);
        clickRow(list, row("A.BMP"));
        QCOMPARE(notified.count(), 1);
        const QImage before = list->grab().toImage();

        QWidget* rows = list->viewport();
        const QPoint b = chooser::rowCentre(list, row("b.jpg"));
        if (how == u"click") {
            QTest::mouseClick(rows, button, {}, b);
        } else if (how == u"double click") {
            QTest::mouseDClick(rows, button, {}, b);
        } else {
            QTest::mousePress(rows, button, {}, b);
            QTest::mouseMove(rows, chooser::rowCentre(list, row("c.bmp")));
            QTest::mouseRelease(rows, button, {}, chooser::rowCentre(list, row("c.bmp")));
        }
        QTest::qWait(0);
        QCOMPARE(notified.count(), 1);
        QCOMPARE(list->entry(list->selectedRow()), QStringLiteral("A.BMP"));
        QCOMPARE(list->currentIndex().row(), row("A.BMP"));
        QCOMPARE(dlg->Edit1->text(), QStringLiteral("A.BMP"));
        QCOMPARE(preview(), QSize(119, 96));
        QCOMPARE(list->grab().toImage(), before); // no highlight moved on screen
    }

    void firstKeyWithoutSelectionSelectsTheFirstEntry() {
        openChooser();
        dlg->FileListBox1->setFocus();
        type(dlg.get(), Qt::Key_Down);
        QCOMPARE(dlg->FileListBox1->entry(dlg->FileListBox1->selectedRow()),
                 QStringLiteral("A.BMP"));
        QCOMPARE(preview(), QSize(119, 96));
    }

    void previewIsThePictureStretchedTo77By85() {
        openChooser();
        clickRow(dlg->FileListBox1, row("b.jpg"));
        QCOMPARE(preview(), QSize(227, 149));
        const QImage shown = dlg->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage expected = dlg->previewPicture()
                                    .drawable()
                                    .scaled(77, 85, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                    .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), QSize(77, 85));
        QCOMPARE(shown, expected);
    }

    void failedLoadWarnsKeepsThePreviewAndMovesTheSelection_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("text file named .bmp") << QByteArray("text.bmp");
        QTest::newRow("file deleted after listing") << QByteArray("c.bmp");
        // Listed, shown with replacement characters, and named by its own bytes.
        QTest::newRow("text file named in Latin-1") << QByteArray("t\xe9xt\xff.bmp");
    }
    void failedLoadWarnsKeepsThePreviewAndMovesTheSelection() {
        QFETCH(QByteArray, bytes);
        const QString name = platform::fromNativePath(bytes);
        const QString shown = platform::displayPath(name);
        if (name != shown) QVERIFY(chooser::writeFile(folder->file(name), "Not a picture.\n"));
        openChooser();
        QFile::remove(folder->file("c.bmp"));
        clickRow(dlg->FileListBox1, row("A.BMP"));
        const qint64 before = dlg->previewPicture().drawable().cacheKey();

        ShownBox warning;
        QString fileEditText;
        recordNextBox(warning, 5000, [&](QWidget*) { fileEditText = dlg->Edit1->text(); });
        clickRow(dlg->FileListBox1, rowOf(dlg->FileListBox1, shown));
        QVERIFY(guitest::modalHandled());
        QCOMPARE(warning.title, QStringLiteral("Warning"));
        QCOMPARE(warning.text, QStringLiteral("Cannot load this file"));
        QCOMPARE(warning.icon, QMessageBox::Warning);
        QCOMPARE(fileEditText, QStringLiteral("A.BMP")); // rewritten after the handler
        QVERIFY(sounds.heard().empty());

        QCOMPARE(dlg->previewPicture().drawable().cacheKey(), before);
        QCOMPARE(dlg->Edit1->text(), shown);
        QCOMPARE(platform::toNativePath(dlg->selectedPath()),
                 platform::toNativePath(folder->path()) + '/' + bytes);
    }

    // Entries that the list showed as pictures and that are something else by
    // the time they are clicked, or files made to exhaust time or memory.
    void hostileEntryWarnsAndTheChooserStillAnswers_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("make");
        QTest::addColumn<QString>("title"); // Warning: the chooser's; Duomira: the error display
        QTest::addColumn<QString>("text");
        const QString cannot = QStringLiteral("Cannot load this file");
        // The error display ends its text with a full stop.
        const auto jpegError = [](int code) { return QStringLiteral("JPEG error #%1.").arg(code); };
        QTest::newRow("replaced by a FIFO") << "c.bmp"
                                            << "fifo"
                                            << "Warning" << cannot;
        QTest::newRow("replaced by a link to /dev/zero") << "b.jpg"
                                                         << "zero"
                                                         << "Warning" << cannot;
        QTest::newRow("sparse 6 GB bitmap") << "c.bmp"
                                            << "sparse"
                                            << "Warning" << cannot;
        QTest::newRow("sparse JPEG file over 1 GiB") << "b.jpg"
                                                     << "large"
                                                     << "Warning" << cannot;
        QTest::newRow("bitmap that shrinks while it is read") << "c.bmp"
                                                              << "shrinks"
                                                              << "Warning" << cannot;
        QTest::newRow("JPEG file that shrinks while it is read") << "b.jpg"
                                                                 << "shrinks"
                                                                 << "Warning" << cannot;
        QTest::newRow("1,000 empty scans") << "b.jpg"
                                           << "scans"
                                           << "Duomira" << jpegError(JERR_BAD_SCAN_SCRIPT);
        QTest::newRow("progressive CMYK frame") << "b.jpg"
                                                << "cmyk"
                                                << "Duomira" << jpegError(JERR_NO_BACKING_STORE);
    }
    void hostileEntryWarnsAndTheChooserStillAnswers() {
        QFETCH(QString, name);
        QFETCH(QString, make);
        QFETCH(QString, title);
        QFETCH(QString, text);
        dlg = std::make_unique<TPicturedialog>();
        QVERIFY(chooser::startFolderShown(dlg.get()));
        TPicturedialog* d = dlg.get();
        const QString path = folder->file(name);
        const QByteArray local = QFile::encodeName(path);
        qint64 before = 0;
        ShownBox seen;
        bool boxDone = false;
        const auto readsRestored = qScopeGuard([] { platform::setPositionalRead(nullptr); });
        guitest::onNextModal([&](QWidget*) {
            clickRow(d->FileListBox1, row("A.BMP"));
            before = d->previewPicture().drawable().cacheKey();
            // The list was read when the chooser was made: replace the entry now.
            QVERIFY(QFile::remove(path));
            if (make == u"fifo") {
                QCOMPARE(::mkfifo(local.constData(), 0600), 0);
            } else if (make == u"zero") {
                QCOMPARE(::symlink("/dev/zero", local.constData()), 0);
            } else if (make == u"sparse" || make == u"large") {
                QVERIFY(chooser::writeFile(path, make == u"large" ? "\xFF\xD8\xFF\xE0" : ""));
                const qint64 size = make == u"large" ? (qint64(1) << 30) + 1 : qint64(6) << 30;
                QCOMPARE(::truncate(local.constData(), off_t(size)), 0);
            } else if (make == u"shrinks") {
                QVERIFY(chooser::copyCorpus(name == u"c.bmp" ? "libjpeg-turbo/vgl_6548_0026a.bmp"
                                                             : "libjpeg-turbo/testorig.jpg",
                                            path));
                ShrinkingFile::path = local;
                ShrinkingFile::reads = 0;
                platform::setPositionalRead(&ShrinkingFile::read);
            } else if (make == u"scans") {
                QVERIFY(chooser::writeFile(
                    path, testsupport::progressiveEmptyScans(16384, 16384, 1, 1000)));
            } else {
                QVERIFY(chooser::writeFile(path,
                                           testsupport::progressiveEmptyScans(16384, 16384, 4, 1)));
            }
            recordNextBox(seen, 120000);
            clickRow(d->FileListBox1, row(qPrintable(name)));
            // A JPEG file fails at its first drawing, when the preview paints.
            QTRY_VERIFY_WITH_TIMEOUT((boxDone = guitest::modalHandled()), 120000);
            type(d, Qt::Key_Escape);
        });
        const int result = showModal(d);
        QVERIFY(guitest::modalHandled());
        QVERIFY(boxDone);
        QCOMPARE(seen.title, title);
        QCOMPARE(seen.text, text);
        QCOMPARE(result, platform::mrCancel);
        QVERIFY(!PictureChosen);
        QVERIFY(!d->isVisible());
        QCOMPARE(d->Edit1->text(), name);
        if (title == u"Warning") {
            QCOMPARE(d->previewPicture().drawable().cacheKey(), before);
        } else { // the preview holds the picture whose drawing failed, drawing nothing
            QCOMPARE(preview(), QSize(16384, 16384));
            QVERIFY(d->previewPicture().drawable().isNull());
        }
    }

    void emptyJpegReportsItsErrorOnceAtTheFirstDrawing() {
        openChooser();
        clickRow(dlg->FileListBox1, row("A.BMP"));
        ShownBox error;
        recordNextBox(error);
        clickRow(dlg->FileListBox1, row("empty.jpg"));
        QTRY_VERIFY(guitest::modalHandled());
        QCOMPARE(error.title, QStringLiteral("Duomira")); // the error display, no warning
        QVERIFY2(error.text.startsWith(QStringLiteral("JPEG error #")), qPrintable(error.text));
        QCOMPARE(error.icon, QMessageBox::Critical);
        QCOMPARE(dlg->Edit1->text(), QStringLiteral("empty.jpg"));

        ShownBox again;
        recordNextBox(again, 300);
        dlg->Image1->repaint();
        dlg->Image1->grab();
        QTest::qWait(400);
        QVERIFY(!guitest::modalHandled());
        QVERIFY(again.title.isEmpty());
    }
};

DUOMIRA_GUI_TEST_MAIN(ChooserLoadingTest)
#include "tst_chooser_loading_posix.moc"
