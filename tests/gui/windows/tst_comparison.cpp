// Loading, viewing and blinking the two picture slots through the real chooser.

#include "chooser_fixture.h"
#include "main_window_fixture.h"
#include "platform/base/native_path.h"
#include "platform/filectrls/directory_list_box.h"
#include "support/memory/dirty_heap.h"

#include <QScopeGuard>
#include <cstdio>
#include <unistd.h>

using guitest::ShownBox;

class ComparisonTest : public QObject {
    Q_OBJECT
    guitest::MainWindowFixture f;

    void loadBoth(const QString& first = "a.bmp", const QString& second = "b.bmp") {
        f.load(1, first);
        f.load(2, second);
    }
    // Waits for the next blink step; returns the milliseconds it took.
    static qint64 waitForStep() { return guitest::MainWindowFixture::nextStepWithin(10000); }

private slots:
    void init() { f.setUp(); }
    void cleanup() {
        f.tearDown();
        guitest::verifyCleanUp();
    }

    void startUpState() {
        QCOMPARE(f.form->windowTitle(), QStringLiteral("Duomira"));
        QVERIFY(f.form->Edit1->text().isEmpty());
        QVERIFY(f.form->Image1->picture().isEmpty());
        QVERIFY(f.form->Image2->picture().isEmpty());
        QCOMPARE(f.frontView(), f.form->Image2);
        QVERIFY(!f.form->Timer1->enabled());
        QCOMPARE(f.form->Timer1->interval(), 500u);
        QVERIFY(!Picture1Loaded && !Picture2Loaded);
    }

    void cancelLeavesTheSlot() {
        f.load(1, "a.bmp", false);
        QCOMPARE(f.form->windowTitle(), QStringLiteral("Loading Picture 1"));
        QVERIFY(!Picture1Loaded);
        QVERIFY(f.form->Image1->picture().isEmpty());
        QVERIFY(f.form->Edit1->text().isEmpty());

        // A loaded slot cancelled while the other picture is in front: its name returns.
        loadBoth();
        QCOMPARE(f.form->Edit1->text(), QStringLiteral("2"));
        f.load(1, "big.bmp", false);
        QCOMPARE(f.form->windowTitle(), QStringLiteral("a.bmp"));
        QCOMPARE(f.form->Edit1->text(), QStringLiteral("2"));
        QCOMPARE(f.form->Image1->size(), QSize(640, 480));
    }

    void loadsFillTheSlots() {
        loadBoth();
        QVERIFY(Picture1Loaded && Picture2Loaded);
        QCOMPARE(Picture1Name, QStringLiteral("a.bmp"));
        QCOMPARE(Picture2Name, QStringLiteral("b.bmp"));
        QCOMPARE(f.frontView(), f.form->Image2);
        QCOMPARE(f.form->Edit1->text(), QStringLiteral("2"));
        QCOMPARE(f.form->windowTitle(), QStringLiteral("b.bmp"));
        QCOMPARE(f.shownAt(8 + 100, 8 + 100), QColor(Qt::blue));

        // The same slot again: the second picture and name replace the first.
        f.load(1, "small.bmp");
        QCOMPARE(Picture1Name, QStringLiteral("small.bmp"));
        QCOMPARE(f.form->Image1->size(), QSize(320, 240));
        QCOMPARE(f.frontView(), f.form->Image1);
        QCOMPARE(f.form->windowTitle(), QStringLiteral("small.bmp"));
        // The view holds its own copy: a later preview does not change it.
        f.load(2, "big.bmp", false);
        QCOMPARE(f.form->Image1->picture().width(), 320);
    }

    void pictureNamedInLatin1OpensByItsBytes() {
        if (!guitest::namesAreBytes()) QSKIP("file names on this system are text, never bytes");
        const QByteArray name("r\xf6"
                              "d.bmp");
        const QByteArray path = platform::toNativePath(f.dir.path()) + '/' + name;
        QCOMPARE(::rename(QFile::encodeName(f.dir.filePath("a.bmp")).constData(), path.constData()),
                 0);
        const auto removeByBytes = qScopeGuard([&] { ::unlink(path.constData()); });
        Picturedialog->FileListBox1->setDirectory(Picturedialog->FileListBox1->directory());
        f.load(1, platform::fromNativePath(name));
        QVERIFY(Picture1Loaded);
        QCOMPARE(f.form->windowTitle(), QString::fromUtf16(u"r\uFFFDd.bmp"));
        QCOMPARE(f.form->Image1->size(), QSize(640, 480));
        QCOMPARE(f.shownAt(8 + 100, 8 + 100), QColor(Qt::red));
    }

    void okWithNothingSelectedEmptiesTheSlot() {
        f.load(2, "b.bmp");
        f.load(1, QString()); // the file list keeps its selection: b.bmp again
        QCOMPARE(Picture1Name, QStringLiteral("b.bmp"));

        // A fresh chooser: nothing previewed, nothing selected.
        delete Picturedialog;
        QVERIFY(chooser::startFolderShown(
            platform::Application::instance()->createForm<TPicturedialog>()));
        f.load(1, QString());
        QVERIFY(Picture1Loaded);
        QVERIFY(f.form->Image1->picture().isEmpty());
        QCOMPARE(Picture1Name, QString());
        QCOMPARE(f.form->windowTitle(), QString());
        QCOMPARE(f.form->Edit1->text(), QStringLiteral("1"));
        // The empty view in front lets picture 2 show through.
        QCOMPARE(f.frontView(), f.form->Image1);
        QCOMPARE(f.shownAt(8 + 100, 8 + 100), QColor(Qt::blue));
    }

    // The slot takes the picture that the preview still shows, under that
    // picture's own name: the failed file's name, whatever its bytes, is never shown.
    void okAfterAFailedPreviewTakesTheEarlierPicture_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("text file") << QByteArray("notes.bmp");
        if (guitest::namesAreBytes())
            QTest::newRow("text file named in Latin-1") << QByteArray("n\xf6tes.bmp");
    }
    void okAfterAFailedPreviewTakesTheEarlierPicture() {
        QFETCH(QByteArray, bytes);
        const QByteArray path = platform::toNativePath(f.dir.path()) + '/' + bytes;
        if (bytes != "notes.bmp")
            QCOMPARE(::rename(QFile::encodeName(f.dir.filePath("notes.bmp")).constData(),
                              path.constData()),
                     0);
        ShownBox warning;
        guitest::onNextModal([&](QWidget* modal) {
            auto* chooser = qobject_cast<TPicturedialog*>(modal);
            QVERIFY(chooser);
            chooser->FileListBox1->setDirectory(chooser->FileListBox1->directory());
            guitest::MainWindowFixture::clickEntry(chooser, "a.bmp");
            guitest::captureNextBox(warning);
            guitest::MainWindowFixture::clickEntry(chooser, platform::fromNativePath(bytes));
            QTest::mouseClick(chooser->BitBtn1, Qt::LeftButton);
        });
        f.form->Button1->click();
        ::unlink(path.constData()); // QTemporaryDir cannot remove it by its name
        QVERIFY(guitest::modalHandled());
        QCOMPARE(warning.title, QStringLiteral("Warning"));
        QCOMPARE(warning.text, QStringLiteral("Cannot load this file"));
        QCOMPARE(Picture1Name, QStringLiteral("a.bmp"));
        QCOMPARE(f.form->windowTitle(), QStringLiteral("a.bmp"));
        QCOMPARE(f.form->Image1->size(), QSize(640, 480));
        QCOMPARE(f.shownAt(8 + 100, 8 + 100), QColor(Qt::red));
        QVERIFY(f.sounds.heard().empty()); // the chooser's warning comes without a beep
    }

    // The name follows the preview, not the file list: after a change of folder
    // (no entry selected) it is still the previewed file's; with nothing ever
    // previewed, only a failed file selected, it is empty.
    void slotIsNamedForThePreviewedFile() {
        QVERIFY(QDir(f.dir.path()).mkdir("sub"));
        guitest::onNextModal([&](QWidget*) {
            guitest::MainWindowFixture::clickEntry(Picturedialog, "b.bmp");
            Picturedialog->DirectoryListBox1->setDirectory(f.dir.filePath("sub"));
            QVERIFY(Picturedialog->selectedPath().isEmpty());
            QTest::mouseClick(Picturedialog->BitBtn1, Qt::LeftButton);
        });
        f.form->Button1->click();
        QVERIFY(guitest::modalHandled());
        QCOMPARE(f.form->windowTitle(), QStringLiteral("b.bmp"));
        QCOMPARE(f.shownAt(8 + 100, 8 + 100), QColor(Qt::blue));

        delete Picturedialog; // a fresh chooser, back in the pictures' folder
        QDir::setCurrent(f.dir.path());
        platform::Application::instance()->createForm<TPicturedialog>();
        ShownBox warning;
        guitest::onNextModal([&](QWidget*) {
            guitest::captureNextBox(warning);
            guitest::MainWindowFixture::clickEntry(Picturedialog, "notes.bmp");
            QTest::mouseClick(Picturedialog->BitBtn1, Qt::LeftButton);
        });
        f.form->Button2->click();
        QVERIFY(guitest::modalHandled());
        QCOMPARE(warning.text, QStringLiteral("Cannot load this file"));
        QVERIFY(Picture2Loaded);
        QCOMPARE(Picture2Name, QString());
        QVERIFY(f.form->Image2->picture().isEmpty());
    }

    // Run-length files that skip pixels: the same file in both slots looks the
    // same in front as behind, so blinking shows nothing moving.
    void sameFileInBothSlotsShowsTheSamePixels_data() {
        QTest::addColumn<QString>("name");
        for (const char* name : {"pal8rletrns", "pal8rlecut", "pal4rletrns", "pal4rlecut"})
            QTest::newRow(name) << QString::fromUtf8(name);
    }
    void sameFileInBothSlotsShowsTheSamePixels() {
        QFETCH(QString, name);
        const QString file = name + QStringLiteral(".bmp");
        QVERIFY(chooser::copyCorpus(qPrintable(QStringLiteral("bmpsuite/q/") + file),
                                    f.dir.filePath(file)));
        Picturedialog->FileListBox1->setDirectory(Picturedialog->FileListBox1->directory());
        testsupport::dirtyHeap(0x5A);
        f.load(1, file);
        testsupport::dirtyHeap(0xA5);
        f.load(2, file);
        QWidget* area = f.form->Image1->parentWidget();
        f.form->Button3->click();
        QCOMPARE(f.frontView(), f.form->Image1);
        const QImage view1 = area->grab().toImage();
        f.form->Button4->click();
        QCOMPARE(f.frontView(), f.form->Image2);
        const QImage view2 = area->grab().toImage();
        QCOMPARE(f.form->Image1->size(), QSize(127, 64));
        QCOMPARE(view2, view1);
    }

    void smallerPictureInFrontLeavesTheLargerOnesEdgesVisible() {
        loadBoth("big.bmp", "small.bmp");
        QCOMPARE(f.frontView(), f.form->Image2);
        QCOMPARE(f.shownAt(8 + 100, 8 + 100), QColor(Qt::green));
        QCOMPARE(f.shownAt(8 + 600, 8 + 100), QColor(Qt::yellow)); // right of the small one
        QCOMPARE(f.shownAt(8 + 100, 8 + 400), QColor(Qt::yellow)); // below it
        QCOMPARE(f.shownAt(8 + 0, 8 + 0), QColor(Qt::black));      // drawn unscaled from the corner
    }

    void viewCommands() {
        ShownBox info;
        guitest::captureNextBox(info);
        f.form->Button3->click();
        QVERIFY(guitest::modalHandled());
        QCOMPARE(info.title, QStringLiteral("Information"));
        QCOMPARE(info.text, QStringLiteral("Picture 1 not loaded"));
        QCOMPARE(f.sounds.heard(), std::vector<platform::Sound>{platform::Sound::Default});
        QCOMPARE(f.form->windowTitle(), QStringLiteral("Duomira"));

        loadBoth();
        f.form->Button3->click();
        QCOMPARE(f.frontView(), f.form->Image1);
        QCOMPARE(f.form->Edit1->text(), QStringLiteral("1"));
        QCOMPARE(f.form->windowTitle(), QStringLiteral("a.bmp"));
        QCOMPARE(f.shownAt(8 + 100, 8 + 100), QColor(Qt::red));
    }

    void blinkOnNeedsTwoPictures() {
        f.load(1, "a.bmp");
        ShownBox warning;
        guitest::captureNextBox(warning);
        f.form->Button5->click();
        QVERIFY(guitest::modalHandled());
        QCOMPARE(warning.title, QStringLiteral("Warning"));
        QCOMPARE(warning.text, QStringLiteral(" You must have two pictures loaded"));
        QCOMPARE(f.sounds.heard(), std::vector<platform::Sound>{platform::Sound::Default});
        QVERIFY(!f.form->Timer1->enabled());
        QCOMPARE(f.form->windowTitle(), QStringLiteral("a.bmp"));
        QVERIFY(f.form->Button1->isEnabled());
    }

    void firstBlinkOfARun() {
        loadBoth();
        f.form->Button5->click();
        QCOMPARE(f.form->windowTitle(), QStringLiteral("Comparing a.bmp & b.bmp"));
        for (QPushButton* b : {f.form->Button1, f.form->Button2, f.form->Button3, f.form->Button4})
            QVERIFY(!b->isEnabled());
        for (QPushButton* b : {f.form->Button5, f.form->Button6, f.form->Button7, f.form->Button8})
            QVERIFY(b->isEnabled());
        QVERIFY(f.form->BitBtn1->isEnabled());

        // One full interval after Blink On, picture 1; after another, picture 2.
        QVERIFY(waitForStep() >= 450);
        QCOMPARE(f.form->Edit1->text(), QStringLiteral("1"));
        QCOMPARE(f.frontView(), f.form->Image1);
        QCOMPARE(f.shownAt(8 + 100, 8 + 100), QColor(Qt::red));
        QVERIFY(waitForStep() >= 450);
        QCOMPARE(f.form->Edit1->text(), QStringLiteral("2"));
        QCOMPARE(f.frontView(), f.form->Image2);
        QCOMPARE(f.form->windowTitle(), QStringLiteral("Comparing a.bmp & b.bmp"));
    }

    void blinkOnAgainDoesNotRestartTheCycle() {
        loadBoth();
        f.form->Timer1->setInterval(2000);
        QElapsedTimer clock;
        clock.start();
        f.form->Button5->click();
        QTest::qWait(1200);
        f.form->Button5->click(); // a restart would put the step at 3200 ms
        waitForStep();
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    }

    void phaseIsKeptAcrossBlinkOff() {
        loadBoth();
        f.form->Button5->click();
        waitForStep(); // picture 1
        f.form->Button6->click();
        QCOMPARE(f.form->windowTitle(), QStringLiteral("a.bmp"));
        f.form->Button4->click(); // View 2
        QCOMPARE(f.frontView(), f.form->Image2);
        f.form->Button6->click(); // Blink Off names the picture in front
        QCOMPARE(f.form->windowTitle(), QStringLiteral("b.bmp"));
        f.form->Button5->click();
        waitForStep(); // brings picture 2, already in front
        QVERIFY(!ShowingPicture1);
        QCOMPARE(f.frontView(), f.form->Image2);
        QCOMPARE(f.form->Edit1->text(), QStringLiteral("2"));
        f.form->Button6->click();
        QCOMPARE(f.form->windowTitle(), QStringLiteral("b.bmp"));
        QVERIFY(f.form->Button1->isEnabled());
        QVERIFY(!f.form->Timer1->enabled());
    }

    // Without a blink step since the last view command, Blink Off names the
    // picture that command brought to the front, not the last step's.
    void blinkOffWithoutAStepNamesThePictureInFront() {
        f.form->Button6->click();
        QCOMPARE(f.form->windowTitle(), QString()); // picture 2 in front, never loaded
        f.load(1, "a.bmp");
        f.form->Button6->click();
        QCOMPARE(f.form->windowTitle(), QStringLiteral("a.bmp"));
        f.load(2, "b.bmp");
        f.form->Button3->click(); // View 1
        f.form->Button6->click();
        QCOMPARE(f.form->windowTitle(), QStringLiteral("a.bmp"));

        // A run whose last step showed picture 1, View 2, then a run without a step.
        f.form->Button5->click();
        waitForStep();
        QVERIFY(ShowingPicture1);
        f.form->Button6->click();
        f.form->Button4->click(); // View 2
        f.form->Timer1->setInterval(60000);
        f.form->Button5->click();
        f.form->Button6->click();
        QCOMPARE(f.frontView(), f.form->Image2);
        QCOMPARE(f.form->windowTitle(), QStringLiteral("b.bmp"));
    }

    void refusedTimerKeepsTheNewState() {
        loadBoth();
        platform::Timer::setRefuseSystemTimersForTesting(true);
        ShownBox error;
        guitest::captureNextBox(error);
        QTest::mouseClick(f.form->Button5, Qt::LeftButton); // through the error display
        QVERIFY(guitest::modalHandled());
        QCOMPARE(error.title, QStringLiteral("Duomira"));
        QCOMPARE(error.text, QStringLiteral("Not enough timers available."));
        QCOMPARE(f.form->windowTitle(), QStringLiteral("b.bmp"));
        QVERIFY(f.form->Button1->isEnabled());
        QVERIFY(f.form->Timer1->enabled()); // stored before the request
        // Already on: no new request, so the title and buttons follow.
        f.form->Button5->click();
        platform::Timer::setRefuseSystemTimersForTesting(false);
        QCOMPARE(f.form->windowTitle(), QStringLiteral("Comparing a.bmp & b.bmp"));
        QVERIFY(!f.form->Button1->isEnabled());
    }

    void reactivationDoesNotResetTheState() {
        loadBoth();
        f.form->Timer1->setInterval(700);
        f.form->Button6->click();
        f.form->showMinimized();
        QTest::qWait(20);
        f.form->showNormal();
        f.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.form));
        QVERIFY(Picture1Loaded && Picture2Loaded);
        QCOMPARE(f.form->Timer1->interval(), 700u);
    }
};

DUOMIRA_GUI_TEST_MAIN(ComparisonTest)
#include "tst_comparison.moc"
