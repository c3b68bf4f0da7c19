// The chooser while the GUI thread waits for the worker, driven by a job that
// blocks until the test lets it go: what the chooser takes (Escape, Cancel,
// its close box, each carried out once the wait has ended), what it does not
// take, what goes on meanwhile (timer ticks, the wait cursor), and results
// that come after the user moved on.

#include "chooser_fixture.h"
#include "gui_test.h"
#include "platform/controls/bitbtn.h"
#include "platform/controls/modal_result.h"
#include "platform/filectrls/file_list_box.h"
#include "platform/graphics/file_reads.h"
#include "platform/graphics/picture.h"
#include "platform/system/worker.h"
#include "platform/system/worker_gate.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QScopeGuard>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <unistd.h>

// Named: the test class holds one (an unnamed namespace's type in a field
// warns in a unity build).
namespace waiting {

// Holds a job on the worker until released.
class Blocker {
public:
    void wait() {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return released_; });
    }
    void release() {
        const std::lock_guard lock(mutex_);
        released_ = true;
        wake_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool released_ = false;
};

// A job that returns value once blocker lets it.
auto blockedJob(const std::shared_ptr<Blocker>& blocker, int value) {
    return [blocker, value] {
        blocker->wait();
        return value;
    };
}

// A file system whose second read (the first block after a bitmap's headers)
// waits until released, as a read of a hung network volume does.
struct HeldReads {
    static inline std::atomic<int> reads{0};
    static inline Blocker* blocker = nullptr;
    static ssize_t read(int fd, void* buffer, size_t count, off_t offset) {
        if (++reads == 2) blocker->wait();
        return ::pread(fd, buffer, count, offset);
    }
};

bool waitCursorShown() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

} // namespace waiting

using waiting::blockedJob;
using waiting::Blocker;
using waiting::HeldReads;
using waiting::waitCursorShown;

class ChooserWaitingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<chooser::Folder> folder;
    std::unique_ptr<TPicturedialog> dlg;
    std::shared_ptr<Blocker> blocker;

    // Runs during(), then waits for a blocked job from inside the chooser's
    // modal loop, as a handler does; returns the modal result.
    int waitInsideTheChooser(const std::function<void()>& during,
                             const std::function<void(bool gaveUp)>& after) {
        QTimer::singleShot(0, dlg.get(), [&] {
            during();
            bool gaveUp = false;
            try {
                QCOMPARE(platform::offGuiThread<int>(blockedJob(blocker, 7)), 7);
            } catch (const platform::AbortError&) {
                gaveUp = true;
            }
            after(gaveUp);
        });
        return dlg->showModal();
    }

private slots:
    void init() {
        folder = std::make_unique<chooser::Folder>();
        QVERIFY(folder->isValid());
        QVERIFY(chooser::writeFile(folder->file("a.bmp"), "not a picture"));
        QVERIFY(chooser::writeFile(folder->file("b.bmp"), "not a picture"));
        // 4.5 MB: its headers, then three blocks.
        QImage large(1500, 1000, QImage::Format_RGB32);
        large.fill(qRgb(40, 90, 200));
        QVERIFY(large.save(folder->file("large.bmp"), "bmp"));
        dlg = chooser::shownChooser();
        QVERIFY(dlg);
        dlg->hide();
        blocker = std::make_shared<Blocker>();
        PictureChosen = false;
    }
    void cleanup() {
        blocker->release();
        dlg.reset();
        folder.reset();
        guitest::verifyCleanUp();
    }

    void cancellingGivesTheWaitUpThenCancels_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape") << "escape";
        QTest::newRow("Cancel button") << "cancel";
        QTest::newRow("close box") << "close";
    }
    // The wait ends with AbortError while the chooser is still open; the
    // cancel is carried out after the handler that waited has returned.
    void cancellingGivesTheWaitUpThenCancels() {
        QFETCH(QString, how);
        bool openWhenGivenUp = false;
        const int result = waitInsideTheChooser(
            [&] {
                QTimer::singleShot(100, dlg.get(), [&] {
                    if (how == u"escape")
                        chooser::type(dlg.get(), Qt::Key_Escape);
                    else if (how == u"cancel")
                        QTest::mouseClick(dlg->BitBtn2, Qt::LeftButton);
                    else
                        dlg->close();
                });
            },
            [&](bool gaveUp) { openWhenGivenUp = gaveUp && dlg->isVisible(); });
        QVERIFY(openWhenGivenUp);
        QCOMPARE(result, int(platform::mrCancel));
        QVERIFY(!PictureChosen);
    }

    // While waiting: the file list, OK and typed keys take nothing; timer ticks
    // run and the wait cursor shows after a moment. The result then arrives.
    void otherInputIsNotTakenWhileWaiting() {
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        ticker.start(20);
        int selectedWhileWaiting = -2;
        bool openAfterOk = false;
        bool cursorWhileWaiting = false;
        bool cursorAfter = true;
        bool gaveUpAtAll = true;
        const int result = waitInsideTheChooser(
            [&] {
                QTimer::singleShot(100, dlg.get(), [&] {
                    dlg->FileListBox1->setFocus();
                    chooser::type(dlg.get(), Qt::Key_Down);
                    chooser::clickRow(dlg->FileListBox1, 1);
                    QTest::mouseClick(dlg->BitBtn1, Qt::LeftButton);
                    chooser::type(dlg.get(), Qt::Key_Return);
                });
                QTimer::singleShot(2 * platform::kWaitCursorDelayMs + 100, dlg.get(), [&] {
                    selectedWhileWaiting = dlg->FileListBox1->selectedRow();
                    openAfterOk = dlg->isVisible();
                    cursorWhileWaiting = waitCursorShown();
                    blocker->release();
                });
            },
            [&](bool gaveUp) {
                gaveUpAtAll = gaveUp;
                cursorAfter = waitCursorShown();
                chooser::type(dlg.get(), Qt::Key_Escape);
            });
        QVERIFY(!gaveUpAtAll);
        QCOMPARE(selectedWhileWaiting, -1);
        QVERIFY(openAfterOk);
        QVERIFY(!PictureChosen);
        QVERIFY(cursorWhileWaiting);
        QVERIFY(!cursorAfter);
        QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
        QCOMPARE(result, int(platform::mrCancel));
    }

    // The user gives up a bitmap's read while a block of it hangs: once that
    // block arrives, the job reads no more and ends, and nothing is shown.
    void anAbandonedReadStopsAtItsNextBlock() {
        const auto restore = qScopeGuard([] { platform::setPositionalRead(nullptr); });
        HeldReads::reads = 0;
        HeldReads::blocker = blocker.get();
        platform::setPositionalRead(&HeldReads::read);
        bool gaveUpInsideTheRead = false;
        QTimer escapeOnceHeld;
        connect(&escapeOnceHeld, &QTimer::timeout, dlg.get(), [&] {
            if (HeldReads::reads < 2) return;
            escapeOnceHeld.stop();
            gaveUpInsideTheRead = platform::workerJobRunning();
            chooser::type(dlg.get(), Qt::Key_Escape);
        });
        QTimer::singleShot(0, dlg.get(), [&] {
            escapeOnceHeld.start(10);
            chooser::clickRow(dlg->FileListBox1, chooser::rowOf(dlg->FileListBox1, "large.bmp"));
        });
        QCOMPARE(dlg->showModal(), int(platform::mrCancel));
        QVERIFY(gaveUpInsideTheRead);
        blocker->release();
        QTRY_VERIFY(!platform::workerJobRunning());
        QCOMPARE(HeldReads::reads.load(), 2);
        QVERIFY(dlg->previewPicture().isEmpty());
    }

    // A job given up stays blocked: the next one runs all the same, and
    // neither it nor a later async result of a superseded job gets through.
    void resultsAfterTheUserMovedOnAreDropped() {
        dlg->show();
        QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
        bool superseded = false;
        platform::offGuiThreadThen<int>(dlg.get(), blockedJob(blocker, 1),
                                        [&](int) { superseded = true; });
        QTimer::singleShot(50, dlg.get(), [&] { chooser::type(dlg.get(), Qt::Key_Escape); });
        const auto stuck = std::make_shared<Blocker>();
        QVERIFY_THROWS_EXCEPTION(platform::AbortError,
                                 platform::offGuiThread<int>(blockedJob(stuck, 2)));
        QTest::qWait(50); // the Escape, carried out now, cancels the chooser
        QCOMPARE(platform::offGuiThread<int>([] { return 3; }), 3);
        blocker->release();
        stuck->release();
        QTest::qWait(100);
        QVERIFY(!superseded);
    }

    // A read beside the worker (the drives') is not dropped by a wait handed
    // over after it, and drops no wait that it comes in.
    void aReadBesideTheWorkerNeitherIsDroppedNorDropsAWait() {
        dlg->show();
        QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
        // Gives a wait that was dropped up, so that the test fails, not hangs.
        QTimer giveUp;
        giveUp.setSingleShot(true);
        connect(&giveUp, &QTimer::timeout, dlg.get(),
                [&] { chooser::type(dlg.get(), Qt::Key_Escape); });
        giveUp.start(10000);

        const auto aside = std::make_shared<Blocker>();
        int first = 0;
        platform::besideGuiThreadThen<int>(dlg.get(), blockedJob(aside, 5),
                                           [&](int value) { first = value; });
        QCOMPARE(platform::offGuiThread<int>([] { return 3; }), 3);
        aside->release();
        QTRY_COMPARE(first, 5);

        int second = 0;
        QTimer::singleShot(20, dlg.get(), [&] {
            platform::besideGuiThreadThen<int>(
                dlg.get(), [] { return 6; }, [&](int value) { second = value; });
        });
        QTimer::singleShot(300, dlg.get(), [&] { blocker->release(); });
        QCOMPARE(platform::offGuiThread<int>(blockedJob(blocker, 8)), 8);
        QCOMPARE(second, 6);
        QVERIFY(dlg->isVisible());
    }
};

DUOMIRA_GUI_TEST_MAIN(ChooserWaitingTest)
#include "tst_chooser_waiting_posix.moc"
