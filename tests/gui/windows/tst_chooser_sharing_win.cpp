// The chooser and other programs on Windows: a picture is read with writing by
// others denied. A file that another program holds open for writing is not
// loaded ("Cannot load this file", the preview kept); one that another
// program only reads loads; while the chooser reads a file, no other program
// can open it for writing, and once the load is over, one can.

#include "Picdlg/picdlg.h"
#include "chooser_start.h"
#include "gui_test.h"
#include "message_box.h"
#include "modal.h"
#include "platform/filectrls/file_list_box.h"
#include "platform/graphics/file_reads_win.h"
#include "platform/graphics/picture.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <windows.h>

namespace {

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Another process, file_holder.exe (tests/helpers), that uses the file.
QString holderProgram() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/file_holder.exe");
}

// Opens the file as mode says ("open-write", "open-read") and closes it again:
// 0, or the system's error code for the open.
int openElsewhere(const QString& mode, const QString& path) {
    QProcess holder;
    holder.start(holderProgram(), {mode, native(path)});
    if (!holder.waitForFinished(30000)) return -1;
    return holder.exitStatus() == QProcess::NormalExit ? holder.exitCode() : -1;
}

// What another process saw while the chooser's read of a file was held.
struct DuringTheRead {
    QString path;
    int reads = 0;
    int openForWriting = -2;
    int openForReading = -2;
};
DuringTheRead* duringTheRead = nullptr;

// Stands in for the read: at the first one, other processes try the file.
std::int64_t triedMeanwhile(void* handle, char* out, std::int64_t count, std::int64_t offset) {
    if (duringTheRead && duringTheRead->reads++ == 0) {
        duringTheRead->openForWriting =
            openElsewhere(QStringLiteral("open-write"), duringTheRead->path);
        duringTheRead->openForReading =
            openElsewhere(QStringLiteral("open-read"), duringTheRead->path);
    }
    return platform::systemReadAt(handle, out, count, offset);
}

} // namespace

class ChooserSharingTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString saved;
    std::unique_ptr<TPicturedialog> dlg;

    QString file(const char* name) const { return native(dir.filePath(QString::fromUtf8(name))); }

    void clickFile(const char* name) {
        platform::FileListBox* list = dlg->FileListBox1;
        const QStringList entries = list->entries();
        const int row = int(entries.indexOf(QString::fromUtf8(name)));
        QVERIFY2(row >= 0, qPrintable(entries.join(u'|')));
        const QModelIndex index = list->model()->index(row, 0);
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    }
    qint64 previewKey() const { return dlg->previewPicture().drawable().cacheKey(); }
    QSize previewSize() const { return dlg->previewPicture().drawable().size(); }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        QVERIFY2(QFileInfo::exists(holderProgram()), qPrintable(holderProgram()));
        QImage a(20, 10, QImage::Format_RGB32), b(30, 16, QImage::Format_RGB32);
        a.fill(Qt::red);
        b.fill(Qt::blue);
        QVERIFY(a.save(file("a.bmp"), "BMP"));
        QVERIFY(b.save(file("b.bmp"), "BMP"));
        saved = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        dlg = std::make_unique<TPicturedialog>();
        QVERIFY(chooser::startFolderShown(dlg.get()));
        dlg->show();
    }
    void cleanupTestCase() {
        dlg.reset();
        QDir::setCurrent(saved);
    }
    void init() {
        clickFile("a.bmp"); // the preview before each case: a.bmp
        QCOMPARE(previewSize(), QSize(20, 10));
    }

    void aFileThatAnotherProgramUses_data() {
        QTest::addColumn<QString>("use");
        QTest::addColumn<bool>("loads");
        QTest::newRow("held open for writing") << "hold-write" << false;
        QTest::newRow("held open for reading") << "hold-read" << true;
    }
    void aFileThatAnotherProgramUses() {
        QFETCH(QString, use);
        QFETCH(bool, loads);
        QProcess holder;
        holder.start(holderProgram(), {use, file("b.bmp")});
        const auto released = qScopeGuard([&] {
            holder.closeWriteChannel();
            holder.waitForFinished(30000);
        });
        QVERIFY2(holder.waitForReadyRead(30000) && holder.readLine().trimmed() == "held",
                 qPrintable(QStringLiteral("the holder ended with %1").arg(holder.exitCode())));

        const qint64 before = previewKey();
        guitest::ShownBox warning;
        if (!loads) guitest::captureNextBox(warning, {.key = Qt::Key_unknown});
        clickFile("b.bmp");
        QVERIFY(guitest::modalHandled());
        if (loads) {
            QCOMPARE(previewSize(), QSize(30, 16));
            return;
        }
        QCOMPARE(warning.title, QStringLiteral("Warning"));
        QCOMPARE(warning.text, QStringLiteral("Cannot load this file"));
        QCOMPARE(previewKey(), before);
        QCOMPARE(dlg->Edit1->text(), QStringLiteral("b.bmp")); // the selection moves all the same
    }

    void noOtherProgramWritesWhileTheChooserReads() {
        DuringTheRead seen;
        seen.path = file("b.bmp");
        duringTheRead = &seen;
        platform::setHandleRead(&triedMeanwhile);
        const auto restored = qScopeGuard([] {
            platform::setHandleRead(nullptr);
            duringTheRead = nullptr;
        });
        clickFile("b.bmp");
        QVERIFY(seen.reads > 0);
        QCOMPARE(seen.openForWriting, int(ERROR_SHARING_VIOLATION));
        QCOMPARE(seen.openForReading, 0);
        QCOMPARE(previewSize(), QSize(30, 16));
        // The load closed the file before it returned.
        QCOMPARE(openElsewhere(QStringLiteral("open-write"), seen.path), 0);
    }
};

DUOMIRA_GUI_TEST_MAIN(ChooserSharingTest)
#include "tst_chooser_sharing_win.moc"
