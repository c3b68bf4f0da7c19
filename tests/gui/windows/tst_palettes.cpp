// Every text of both windows readable under the style's own light palette, a
// dark one and a high-contrast one: at least 4.5:1 against what lies under it,
// measured on the drawn pixels.

#include "main_window_fixture.h"
#include "platform/controls/text_contrast.h"
#include "platform/filectrls/directory_list_box.h"
#include "platform/filectrls/drive_combo_box.h"

#include <QComboBox>
#include <QFrame>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolTip>

namespace {

QPalette darkPalette() {
    QPalette p;
    const QColor face(0x32, 0x32, 0x32), base(0x24, 0x24, 0x24), light(0xf0, 0xf0, 0xf0);
    p.setColor(QPalette::Window, face);
    p.setColor(QPalette::Button, face);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, face);
    p.setColor(QPalette::ToolTipBase, face);
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text,
                      QPalette::ToolTipText, QPalette::BrightText})
        p.setColor(role, light);
    p.setColor(QPalette::Light, face.lighter(150));
    p.setColor(QPalette::Midlight, face.lighter(125));
    p.setColor(QPalette::Mid, face.darker(120));
    p.setColor(QPalette::Dark, face.darker(150));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    p.setColor(QPalette::HighlightedText, Qt::white);
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        p.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    return p;
}

QPalette highContrastPalette() {
    QPalette p(Qt::black, Qt::black);
    for (auto role : {QPalette::Window, QPalette::Button, QPalette::Base, QPalette::AlternateBase,
                      QPalette::ToolTipBase})
        p.setColor(role, Qt::black);
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text,
                      QPalette::ToolTipText, QPalette::BrightText})
        p.setColor(role, Qt::white);
    p.setColor(QPalette::Highlight, QColor(0x1a, 0xeb, 0xff));
    p.setColor(QPalette::HighlightedText, Qt::black);
    return p;
}

// The contrast of the text that w draws, read from its pixels: w grabbed as it
// is and again with every text colour transparent. The pixels that differ are
// the text's; each is compared with the pixel under it, and the strongest
// (the text's full colour, not its smoothed edge) counts. 0 when no text shows.
double drawnTextContrast(QWidget* w, const QRect& area = {}) {
    const QRect where = area.isNull() ? w->rect() : area;
    const QPalette saved = w->palette();
    const QImage withText = w->grab(where).toImage();
    QPalette clear = saved;
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                      QPalette::HighlightedText, QPalette::BrightText, QPalette::ToolTipText})
        clear.setColor(role, Qt::transparent);
    w->setPalette(clear);
    const QImage without = w->grab(where).toImage();
    w->setPalette(saved);
    double strongest = 0;
    for (int y = 0; y < withText.height(); ++y)
        for (int x = 0; x < withText.width(); ++x)
            if (withText.pixel(x, y) != without.pixel(x, y))
                strongest = std::max(strongest, platform::contrastRatio(withText.pixelColor(x, y),
                                                                        without.pixelColor(x, y)));
    return strongest;
}

struct ShownText {
    QString what;
    QWidget* widget;
    QRect area; // in the widget; null for all of it
};

// Each row that a list shows, to be measured on its own: a selected row's
// colours are not those of the others.
QList<ShownText> rowsOf(QAbstractItemView* list) {
    QList<ShownText> rows;
    QWidget* viewport = list->viewport();
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        if (!viewport->rect().intersects(rect)) continue;
        const bool selected = list->selectionModel()->isRowSelected(row, {});
        rows.append({QStringLiteral("%1 row %2%3")
                         .arg(list->objectName())
                         .arg(row)
                         .arg(selected ? " (selected)" : ""),
                     list, rect.translated(viewport->pos()).intersected(list->rect())});
    }
    return rows;
}

} // namespace

class PalettesTest : public QObject {
    Q_OBJECT
    guitest::MainWindowFixture f;

private slots:
    void cleanup() {
        QToolTip::hideText();
        f.tearDown();
        QApplication::setPalette(QApplication::style()->standardPalette());
        guitest::verifyCleanUp();
    }

    // The palette the windows are made with, and the one they show.
    void everyTextIsReadable_data() {
        QTest::addColumn<QPalette>("atStart");
        QTest::addColumn<QPalette>("palette");
        const QPalette light = QApplication::style()->standardPalette();
        QTest::newRow("light") << light << light;
        QTest::newRow("dark") << darkPalette() << darkPalette();
        QTest::newRow("high contrast") << highContrastPalette() << highContrastPalette();
        QTest::newRow("light, then dark while running") << light << darkPalette();
        QTest::newRow("dark, then light while running") << darkPalette() << light;
    }
    void everyTextIsReadable() {
        QFETCH(QPalette, atStart);
        QFETCH(QPalette, palette);
        QApplication::setPalette(atStart);
        f.setUp();
        QApplication::setPalette(palette);
        TForm1* main = f.form;
        TPicturedialog* chooser = Picturedialog;
        main->Panel1->show();
        main->Panel2->show();
        main->Edit1->setText(QStringLiteral("1"));
        chooser->show();
        chooser->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(chooser));
        guitest::MainWindowFixture::clickEntry(chooser, "a.bmp"); // a selected row
        // The drive box's rows are read in the background.
        QTRY_VERIFY(chooser->DriveComboBox1->count() > 0);

        QStringList faint;
        const auto measure = [&faint](const QString& what, QWidget* w, const QRect& area = {}) {
            const double ratio = drawnTextContrast(w, area);
            if (ratio < platform::readableContrast)
                faint << QStringLiteral("%1 %2:1").arg(what).arg(ratio, 0, 'f', 2);
        };
        for (QWidget* w : main->findChildren<QWidget*>())
            if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) ||
                qobject_cast<QLineEdit*>(w))
                measure(w->objectName(), w);
        measure(QStringLiteral("Memo1"), main->Memo1, {4, 4, 300, 60}); // a few lines of it
        for (QWidget* w : chooser->findChildren<QWidget*>())
            if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) ||
                qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))
                measure(QStringLiteral("chooser ") + w->objectName(), w);
        for (QAbstractItemView* list :
             {static_cast<QAbstractItemView*>(chooser->FileListBox1),
              static_cast<QAbstractItemView*>(chooser->DirectoryListBox1)})
            for (const ShownText& row : rowsOf(list))
                measure(QStringLiteral("chooser ") + row.what, list, row.area);

        // The preview's hint, in the tooltip's own window.
        QToolTip::showText(chooser->Panel1->mapToGlobal(QPoint(5, 5)), chooser->Panel1->toolTip(),
                           chooser->Panel1);
        QWidget* tip = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("QTipLabel") && w->isVisible()) tip = w;
        QVERIFY(tip);
        measure(QStringLiteral("tooltip"), tip);

        // A message box over the main window: its text and its button.
        chooser->hide();
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        guitest::ShownBox info;
        guitest::captureNextBox(
            info, {.whileShown = [&](QWidget* box) {
                for (QWidget* w : box->findChildren<QWidget*>()) {
                    auto* label = qobject_cast<QLabel*>(w);
                    if (w->isVisible() &&
                        ((label && !label->text().isEmpty()) || qobject_cast<QAbstractButton*>(w)))
                        measure(QStringLiteral("message box ") + w->metaObject()->className(), w);
                }
            }});
        main->Button3->click(); // View 1 with slot 1 empty
        QVERIFY(guitest::modalHandled());
        QCOMPARE(info.text, QStringLiteral("Picture 1 not loaded"));

        // The faces show the palette in use, the one switched to included.
        QCOMPARE(main->grab(QRect(820, 30, 1, 1)).toImage().pixelColor(0, 0),
                 palette.color(QPalette::Window));
        QCOMPARE(chooser->grab(QRect(152, 150, 1, 1)).toImage().pixelColor(0, 0),
                 palette.color(QPalette::Button));
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(u", ")));
    }
};

DUOMIRA_GUI_TEST_MAIN(PalettesTest)
#include "tst_palettes.moc"
