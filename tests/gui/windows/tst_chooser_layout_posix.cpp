// The picture chooser as it opens on a folder made by the test: its layout,
// its one hint, the preview panel's face, and the files it lists.

#include "chooser_session.h"
#include "platform/base/button_role.h"
#include "platform/controls/bitbtn.h"
#include "platform/controls/image_view.h"
#include "platform/filectrls/directory_list_box.h"
#include "platform/filectrls/drive_combo_box.h"

#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolTip>

using chooser::clickRow;
using chooser::rowOf;
using chooser::type;

// Compares the freshly made chooser with fixed expected values, from widget properties down to
// painted pixels. The layout test makes a dialog of its own and reads its static properties before
// showing it, because position and hint need a window on screen. The other two tests use the
// session's dlg, opened by openChooser on the session's folder.
class ChooserLayoutTest : public QObject, chooser::Session {
    Q_OBJECT

private slots:
    void init() { start(); }
    void cleanup() { finish(); }

    void layoutFollowsTheDesign() {
        // Owned by this function, so the dialog is destroyed even when a failed check returns
        // early.
        auto created = std::make_unique<TPicturedialog>();
        TPicturedialog* d = created.get();
        QVERIFY(chooser::startFolderShown(d));
        QCOMPARE(d->windowTitle(), QStringLiteral("Choose Picture"));
        QCOMPARE(d->size(), QSize(424, 334));
        // Equal limits mean that the user cannot resize the dialog.
        QCOMPARE(d->minimumSize(), d->maximumSize());
        QVERIFY(!(d->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(d->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(d->windowFlags() & Qt::WindowCloseButtonHint);
        // Positions are relative to each widget's parent. Image1 lies in Panel1, so its 12,16 is
        // 328,24 in the dialog (316 + 12, 8 + 16).
        const struct {
            QWidget* w;
            QRect geometry;
        } placed[] = {
            {d->Label1, {12, 12, 61, 13}},
            {d->Edit1, {12, 32, 129, 21}},
            {d->FileListBox1, {12, 56, 133, 265}},
            {d->Label2, {160, 12, 62, 13}},
            {d->DirectoryListBox1, {160, 56, 145, 217}},
            {d->Panel1, {316, 8, 101, 117}},
            {d->Image1, {12, 16, 77, 85}},
            {d->DriveComboBox1, {160, 304, 145, 19}},
            {d->Label4, {160, 280, 35, 13}},
            {d->BitBtn1, {316, 288, 89, 33}},
            {d->BitBtn2, {316, 248, 89, 33}},
        };
        for (const auto& p : placed) {
            // For labels the table's width and height are not compared, only the corner: the 61 by
            // 13 of Label1 is never checked.
            if (qobject_cast<QLabel*>(p.w)) {
                // Labels size themselves to their text in the font at hand.
                QCOMPARE(p.w->pos(), p.geometry.topLeft());
                QCOMPARE(p.w->size(), p.w->sizeHint());
            } else {
                QCOMPARE(p.w->geometry(), p.geometry);
            }
            // Qt gives -1 here for a font sized in points, so this also demands a size set in
            // pixels.
            QCOMPARE(p.w->font().pixelSize(), 11);
            QVERIFY(p.w->font().bold());
            QCOMPARE(p.w->palette().color(QPalette::WindowText), QColor(Qt::black));
        }
        QCOMPARE(d->Image1->parentWidget(), d->Panel1);
        QCOMPARE(d->Label3->pos(), QPoint(160, 36));
        QCOMPARE(d->Label1->text(), QStringLiteral("File &Name:"));
        // The buddy is what receives the focus when the label's access key is pressed, here N for
        // Edit1.
        QCOMPARE(d->Label1->buddy(), d->Edit1);
        QCOMPARE(d->Label2->buddy(), d->DirectoryListBox1);
        QCOMPARE(d->Label4->text(), QStringLiteral("Dri&ve:"));
        QCOMPARE(d->Label4->buddy(), d->DriveComboBox1);
        QVERIFY(d->Edit1->isReadOnly());
        QCOMPARE(d->BitBtn1->text(), QStringLiteral("OK"));
        QVERIFY(d->BitBtn1->isDefault());
        QCOMPARE(d->BitBtn2->text(), QStringLiteral("Cancel"));
        QCOMPARE(platform::buttonRole(*d->BitBtn2), platform::ButtonRole::Cancel);
        QVERIFY(d->Image1->stretch());
        QCOMPARE(d->Panel1->focusPolicy(), Qt::NoFocus);

        // The one hint: over the panel, and over the picture, which shows its panel's.
        const QString hint = QStringLiteral("Double Click for Full Size");
        QCOMPARE(d->Panel1->toolTip(), hint);
        // The search goes through all descendants, so Image1 must have no hint of its own. On
        // failure the message names the widget.
        for (QWidget* w : d->findChildren<QWidget*>())
            if (w != d->Panel1) QVERIFY2(w->toolTip().isEmpty(), qPrintable(w->objectName()));
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QCOMPARE(d->pos(), QPoint(195, 285));
        // Sent directly, the event needs no resting mouse. It carries the same point twice, in the
        // picture's coordinates and on the screen.
        QHelpEvent overPicture(QEvent::ToolTip, QPoint(5, 5), d->Image1->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(d->Image1, &overPicture);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), hint);
        QToolTip::hideText();
        // Moved by the user, it opens there next time.
        d->hide();
        // Moved while hidden, then shown again: the second showing must not go back to 195,285.
        d->move(300, 200);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QCOMPARE(d->pos(), QPoint(300, 200));
    }

    // The preview panel draws its own face: laid over anything dark, its empty
    // parts show the dialog's colour, not what lies below.
    void previewPanelIsOpaque() {
        openChooser();
        QWidget* panel = dlg->Panel1;
        QPixmap below(panel->size());
        below.fill(Qt::black);
        // DrawChildren alone leaves out DrawWindowBackground, so Qt does not fill the background
        // first and the black stays wherever the panel paints nothing itself.
        panel->render(&below, {}, {}, QWidget::DrawChildren);
        const QImage shot = below.toImage();
        const QColor face = dlg->palette().color(QPalette::Window);
        // All three points miss Image1, which covers x 12 to 88 and y 16 to 100: one is left of
        // it, one above and one beyond its lower right corner.
        for (const QPoint at : {QPoint(5, 5), QPoint(50, 8), QPoint(95, 110)})
            QCOMPARE(shot.pixelColor(at), face);
    }

    void listsThePictureFilesOfTheCurrentFolder() {
        openChooser();
        // The order ignores case, with PHOTO.JPG between empty.jpg and readonly.bmp, and
        // extensions match in either case. Files are listed by name, not content: text.bmp appears
        // although it does not load.
        QCOMPARE(dlg->FileListBox1->entries(),
                 QStringList({"A.BMP", "b.jpg", "c.bmp", "empty.jpg", "PHOTO.JPG", "readonly.bmp",
                              "text.bmp"}));
        QCOMPARE(dlg->FileListBox1->directory(), folder->path());
        QCOMPARE(dlg->DirectoryListBox1->directory(), folder->path());
        // Opening the folder must leave the process's current directory there too, not just the
        // two lists.
        QCOMPARE(QDir::currentPath(), folder->path());
        // No row is selected yet, so the edit box shows the file mask, and both the preview and
        // the selected path are empty.
        QCOMPARE(dlg->FileListBox1->selectedRow(), -1);
        QCOMPARE(dlg->Edit1->text(), QStringLiteral("*.bmp;*.jpg"));
        QVERIFY(dlg->previewPicture().isEmpty());
        QVERIFY(dlg->selectedPath().isEmpty());
        // Each row starts with the document glyph.
        QVERIFY(!dlg->FileListBox1->model()->index(0, 0).data(Qt::DecorationRole).isNull());
        QCOMPARE(dlg->FileListBox1->sizeHintForRow(0), 16);
    }
};

DUOMIRA_GUI_TEST_MAIN(ChooserLayoutTest)
#include "tst_chooser_layout_posix.moc"
