// Every text of both windows readable under the style's own light palette, a
// dark one and a high-contrast one: at least 4.5:1 against what lies under it,
// measured on the drawn pixels.

#include "main_window_fixture.h"
#include "platform/filectrls/directory_list_box.h"
#include "platform/filectrls/drive_combo_box.h"
#include "platform/text_contrast.h"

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

// Each row that a list shows, measured on its own: a selected row's colours
// are not those of the others.
void addRows(QList<ShownText>& texts, const QString& what, QAbstractItemView* list) {
    QWidget* viewport = list->viewport();
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        if (!viewport->rect().intersects(rect)) continue;
        const bool selected = list->selectionModel()->isRowSelected(row, {});
        texts.append(
            {QStringLiteral("%1 row %2%3").arg(what).arg(row).arg(selected ? " (selected)" : ""),
             list, rect.translated(viewport->pos()).intersected(list->rect())});
    }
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
        main->Panel1->show();
        main->Panel2->show();
        main->Edit1->setText(QStringLiteral("1"));
        QList<ShownText> texts;
        for (QWidget* w : main->findChildren<QWidget*>()) {
            if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) ||
                qobject_cast<QLineEdit*>(w))
                texts.append({w->objectName(), w, {}});
        }
        // The memo's text, line by line: a few lines into it.
        texts.append({QStringLiteral("Memo1"), main->Memo1, {4, 4, 300, 60}});

        TPicturedialog* chooser = Picturedialog;
        chooser->show();
        chooser->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(chooser));
        guitest::MainWindowFixture::clickEntry(chooser, "a.bmp");
        for (QWidget* w :
             {static_cast<QWidget*>(chooser->Label1), static_cast<QWidget*>(chooser->Label2),
              static_cast<QWidget*>(chooser->Label3), static_cast<QWidget*>(chooser->Label4),
              static_cast<QWidget*>(chooser->Edit1), static_cast<QWidget*>(chooser->DriveComboBox1),
              static_cast<QWidget*>(chooser->BitBtn1), static_cast<QWidget*>(chooser->BitBtn2)})
            texts.append({QStringLiteral("chooser ") + w->objectName(), w, {}});
        addRows(texts, QStringLiteral("chooser FileListBox1"), chooser->FileListBox1);
        addRows(texts, QStringLiteral("chooser DirectoryListBox1"), chooser->DirectoryListBox1);

        QStringList faint;
        for (const ShownText& t : texts) {
            const double ratio = drawnTextContrast(t.widget, t.area);
            qInfo("%s: %.2f", qPrintable(t.what), ratio);
            if (ratio < 4.5) faint << QStringLiteral("%1 %2:1").arg(t.what).arg(ratio, 0, 'f', 2);
        }

        // The preview's hint, in the tooltip's own window.
        QToolTip::showText(chooser->Panel1->mapToGlobal(QPoint(5, 5)), chooser->Panel1->toolTip(),
                           chooser->Panel1);
        QWidget* tip = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("QTipLabel") && w->isVisible()) tip = w;
        QVERIFY(tip);
        const double tipRatio = drawnTextContrast(tip);
        qInfo("tooltip: %.2f", tipRatio);
        if (tipRatio < 4.5) faint << QStringLiteral("tooltip %1:1").arg(tipRatio, 0, 'f', 2);
        // The faces show the palette in use, the one switched to included.
        QCOMPARE(main->grab(QRect(820, 30, 1, 1)).toImage().pixelColor(0, 0),
                 palette.color(QPalette::Window));
        QCOMPARE(chooser->grab(QRect(152, 150, 1, 1)).toImage().pixelColor(0, 0),
                 palette.color(QPalette::Button));
        chooser->hide();
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(u", ")));
    }
};

DUOMIRA_GUI_TEST_MAIN(PalettesTest)
#include "tst_palettes.moc"
