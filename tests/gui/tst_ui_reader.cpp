// The layout reader: controls made by the factory under the right parents,
// each kind of value on the property it names, buddies and tab order resolved
// once every control exists, connections handed back; and every mistake or
// unread part of a layout reported with the layout's path, nothing half built
// in silence.

#include "gui_test.h"
#include "platform/base/errors.h"
#include "platform/forms/ui_reader.h"
#include "platform/forms/widget_factory.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Ends with the ui element and the root widget still open, so whatever is put after it must close
// both. The root's geometry has a position other than 0,0 on purpose: the first test can then tell
// a position left out from one applied.
const char* const head = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Probe</class>
 <widget class="QWidget" name="Probe">
  <property name="geometry"><rect><x>40</x><y>50</y><width>300</width><height>200</height></rect></property>
)";

// The rows of mistakesFailWithTheLayoutsPath cut pieces out of this text byte for byte, line
// breaks and leading spaces included, so reindenting it breaks them. A piece they replace must
// also occur just once, as a replacement changes each occurrence: a second control with a value of
// 3 in a number element would be altered along with Panel1's.
const char* const body = R"(
  <property name="windowTitle"><string notr="true">Probe &amp; co</string></property>
  <property name="components" stdset="0"><stringlist><string>Timer:Timer1</string><string>Timer:Timer2</string></stringlist></property>
  <property name="designedPos" stdset="0"><point><x>195</x><y>285</y></point></property>
  <property name="minimumSize"><size><width>120</width><height>90</height></size></property>
  <widget class="QLabel" name="Caption">
   <property name="geometry"><rect><x>5</x><y>5</y><width>60</width><height>20</height></rect></property>
   <property name="text"><string>&amp;Name</string></property>
   <property name="buddy"><cstring>Edit1</cstring></property>
   <property name="alignment"><set>Qt::AlignRight|Qt::AlignVCenter</set></property>
  </widget>
  <widget class="QFrame" name="Panel1">
   <property name="geometry"><rect><x>70</x><y>5</y><width>200</width><height>100</height></rect></property>
   <property name="frameShape"><enum>QFrame::Panel</enum></property>
   <property name="lineWidth"><number>3</number></property>
   <property name="visible"><bool>false</bool></property>
   <widget class="QLineEdit" name="Edit1">
    <property name="geometry"><rect><x>5</x><y>5</y><width>80</width><height>20</height></rect></property>
    <property name="maxLength"><number>4</number></property>
   </widget>
  </widget>
  <widget class="QPushButton" name="OkButton">
   <property name="geometry"><rect><x>5</x><y>150</y><width>80</width><height>25</height></rect></property>
   <property name="default"><bool>true</bool></property>
  </widget>
  <widget class="QPushButton" name="CancelButton"/>
 </widget>
 <tabstops><tabstop>OkButton</tabstop><tabstop>Edit1</tabstop></tabstops>
 <customwidgets><customwidget><class>BitBtn</class><extends>QPushButton</extends><header>bitbtn.h</header></customwidget></customwidgets>
 <resources/>
 <connections>
  <connection><sender>OkButton</sender><signal>clicked()</signal><receiver>Probe</receiver><slot>OkClick()</slot>
   <hints><hint type="sourcelabel"><x>20</x><y>20</y></hint></hints></connection>
  <connection><sender>Probe</sender><signal>activated()</signal><receiver>Probe</receiver><slot>FormActivate()</slot></connection>
 </connections>
</ui>
)";

QByteArray layout(const char* widgetPart = body) {
    return QByteArray(head) + widgetPart;
}

// Does the whole reading in its constructor, so a Built that exists holds a layout read to its
// end. It owns the root, and the controls under it, so pointers got from control() last only as
// long as it does.
struct Built {
    std::unique_ptr<QWidget> root = std::make_unique<QWidget>();
    QStringList made; // "class:parent" in the order the factory was asked
    QList<platform::LayoutConnection> connections;

    // The root comes from here and not from the factory, which is why made has no entry for Probe
    // itself. A LayoutError from read() leaves through this constructor; the root, already a
    // complete member, is then destroyed with the controls parented to it.
    explicit Built(const QByteArray& document) {
        platform::UiReader reader(*root, QStringLiteral("probe.ui"),
                                  [this](const QString& className, QWidget* parent) {
                                      // Noted before the control is made, so a class the factory
                                      // refuses is noted too. The parent's name is read at this
                                      // moment: a control must have its name before its children
                                      // are asked for, or Edit1 would be listed with an empty
                                      // parent.
                                      made.append(className + u':' + parent->objectName());
                                      return platform::createLayoutWidget(className, parent);
                                  });
        connections = reader.read(document);
    }
    // The search goes through all levels, so Edit1 is found from the root although it sits in
    // Panel1. The root itself is not among the results. A missing control ends the run at once
    // with its name instead of handing the test a null pointer.
    template <class W> W* control(const char* name) const {
        W* w = root->findChild<W*>(QString::fromLatin1(name));
        if (!w) qFatal("no control %s", name);
        return w;
    }
};

} // namespace

class UiReaderTest : public QObject {
    Q_OBJECT
private slots:
    void buildsControlsValuesTabOrderAndConnections() {
        const Built b(layout());
        // Document order, each parent before its children: Edit1 comes right after Panel1 and
        // before the buttons, which follow the panel. The two buttons give the same text, so the
        // list has it twice.
        QCOMPARE(
            b.made,
            QStringList({QStringLiteral("QLabel:Probe"), QStringLiteral("QFrame:Probe"),
                         QStringLiteral("QLineEdit:Panel1"), QStringLiteral("QPushButton:Probe"),
                         QStringLiteral("QPushButton:Probe")}));
        QWidget& root = *b.root;
        QCOMPARE(root.objectName(), QStringLiteral("Probe"));
        // Of the root's geometry, the size only: where a window goes is the program's.
        QCOMPARE(root.size(), QSize(300, 200));
        // The layout asks for 40,50. A widget that was not moved is at 0,0, so an applied position
        // would show here.
        QCOMPARE(root.pos(), QPoint(0, 0));
        QCOMPARE(root.windowTitle(), QStringLiteral("Probe & co"));
        QCOMPARE(root.minimumSize(), QSize(120, 90));
        // QWidget declares neither designedPos nor components, so both end up as dynamic
        // properties. Reading one that was not set would give a null point or an empty list, which
        // these values differ from.
        QCOMPARE(root.property("designedPos").toPoint(), QPoint(195, 285));
        QCOMPARE(root.property("components").toStringList(),
                 QStringList({QStringLiteral("Timer:Timer1"), QStringLiteral("Timer:Timer2")}));

        auto* caption = b.control<QLabel>("Caption");
        auto* panel = b.control<QFrame>("Panel1");
        auto* edit = b.control<QLineEdit>("Edit1");
        auto* ok = b.control<QPushButton>("OkButton");
        QCOMPARE(caption->geometry(), QRect(5, 5, 60, 20));
        QCOMPARE(caption->text(), QStringLiteral("&Name"));
        // Named before the control exists, set once it does.
        QCOMPARE(caption->buddy(), edit);
        // A QLabel starts out left-aligned and vertically centred, so the right alignment shows
        // that the set was split at its bar and both flags applied.
        QCOMPARE(caption->alignment(), Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(panel->frameShape(), QFrame::Panel);
        QCOMPARE(panel->lineWidth(), 3);
        // The root is not shown, so isVisible() would be false for any control in it. isHidden()
        // tells that this panel was hidden itself.
        QVERIFY(panel->isHidden());
        QCOMPARE(edit->parentWidget(), panel);
        QCOMPARE(edit->maxLength(), 4);
        QVERIFY(ok->isDefault());
        // Tab goes from the button to the edit, which comes before it in the layout.
        QCOMPARE(ok->nextInFocusChain(), edit);
        // By creation the chain runs Edit1, OkButton, CancelButton. Moving the edit behind
        // OkButton leaves CancelButton, which no tab stop names, as the one after the edit.
        QCOMPARE(edit->nextInFocusChain(), b.control<QPushButton>("CancelButton"));

        // Connections come back as text and are not made: the root here is a plain QWidget with no
        // OkClick() slot. The hints inside the first one are passed over without an error.
        QCOMPARE(b.connections.size(), 2);
        const platform::LayoutConnection& first = b.connections.front();
        QCOMPARE(first.sender, QStringLiteral("OkButton"));
        QCOMPARE(first.signal, QStringLiteral("clicked()"));
        QCOMPARE(first.receiver, QStringLiteral("Probe"));
        QCOMPARE(first.slot, QStringLiteral("OkClick()"));
        QCOMPARE(b.connections.back().slot, QStringLiteral("FormActivate()"));
    }

    // Each row turns the valid layout into a faulty one by replacing from with to, and gives the
    // start of the message expected.
    void mistakesFailWithTheLayoutsPath_data() {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("message");
        // The expected text stops after the colon, since what follows is the XML parser's own
        // wording.
        QTest::newRow("not well formed")
            << QByteArray("</widget>\n <tabstops>") << QByteArray("</widgett>\n <tabstops>")
            << QStringLiteral("Layout probe.ui is not valid: ");
        // The document breaks off after both connections were complete, so having read everything
        // of use does not excuse a missing end.
        QTest::newRow("cut short")
            << QByteArray(" </connections>\n</ui>\n") << QByteArray(" </conn")
            << QStringLiteral("Layout probe.ui is not valid: ");
        QTest::newRow("unknown class")
            << QByteArray(R"(class="QFrame" name="Panel1")")
            << QByteArray(R"(class="QGroupBox" name="Panel1")")
            << QStringLiteral("Layout probe.ui: Panel1 is of class QGroupBox, which is not known");
        QTest::newRow("a layout in a control")
            << QByteArray(R"(<property name="maxLength">)")
            << QByteArray(R"(<layout class="QVBoxLayout"/><property name="maxLength">)")
            << QStringLiteral("Layout probe.ui: <layout> in Edit1 is not read here");
        QTest::newRow("a value of an unread kind")
            << QByteArray("<number>3</number>") << QByteArray("<color><red>1</red></color>")
            << QStringLiteral(
                   "Layout probe.ui: a <color> value (Panel1's lineWidth) is not read here");
        // The text begins with a valid number, so a conversion that stopped at the first letter
        // would take it for 3. The whole text has to be a number.
        QTest::newRow("not a number")
            << QByteArray("<number>3</number>") << QByteArray("<number>3px</number>")
            << QStringLiteral("Layout probe.ui: Panel1's lineWidth is no <number>");
        // A reader that took any word but true for false would go unnoticed without this row,
        // since the panel would be hidden just as in the valid layout.
        QTest::newRow("not a truth value")
            << QByteArray("<bool>false</bool>") << QByteArray("<bool>no</bool>")
            << QStringLiteral("Layout probe.ui: Panel1's visible is no <bool>");
        // Turns Edit1's maxLength into a second geometry holding a string list. That kind of value
        // is read elsewhere in this layout, for components, so what fails is setting it on a
        // rectangle. The closing property tag is left in place by both texts.
        QTest::newRow("a value the control cannot take")
            << QByteArray(R"(<property name="maxLength"><number>4</number>)")
            << QByteArray(
                   R"(<property name="geometry"><stringlist><string>4</string></stringlist>)")
            << QStringLiteral("Layout probe.ui: Edit1's geometry cannot be set to that value");
        QTest::newRow("a buddy it lacks")
            << QByteArray("<cstring>Edit1</cstring>") << QByteArray("<cstring>Edit9</cstring>")
            << QStringLiteral("Layout probe.ui: it names Edit9, which it does not hold");
        QTest::newRow("a tab stop it lacks")
            << QByteArray("<tabstop>Edit1</tabstop>") << QByteArray("<tabstop>Edit2</tabstop>")
            << QStringLiteral("Layout probe.ui: it names Edit2, which it does not hold");
        // The empty replacement takes the element out altogether, leaving sender, signal and
        // receiver.
        QTest::newRow("a connection without its slot")
            << QByteArray("<slot>OkClick()</slot>") << QByteArray()
            << QStringLiteral(
                   "Layout probe.ui: a connection lacks its sender, signal, receiver or slot");
        // Goes in just after the first root's end tag, so the new widget is its sibling and not
        // its child.
        QTest::newRow("a second root") << QByteArray(" <tabstops>")
                                       << QByteArray(R"( <widget class="QWidget" name="Other"/>
 <tabstops>)") << QStringLiteral("Layout probe.ui: a second root widget is not read here");
        // The replaced resources element is empty too and is accepted, so it is the kind of
        // element that counts, not whether it holds anything.
        QTest::newRow("an unread part of the document")
            << QByteArray(" <resources/>") << QByteArray(" <buttongroups/>")
            << QStringLiteral("Layout probe.ui: <buttongroups> is not read here");
    }
    void mistakesFailWithTheLayoutsPath() {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, message);
        QByteArray document = layout();
        // Replacing text that is not there changes nothing, and the row would then fail with a
        // puzzling "no error". This names the piece that no longer matches the layout.
        QVERIFY2(document.contains(from), from.constData());
        document.replace(from, to);
        try {
            // Constructing it runs the read, which has to throw; reaching the next line is the
            // failure.
            const Built b(document);
            QFAIL("no error");
        } catch (const platform::LayoutError& e) {
            QVERIFY2(e.message().startsWith(message), qPrintable(e.message()));
        }
    }
};

DUOMIRA_GUI_TEST_MAIN(UiReaderTest)
#include "tst_ui_reader.moc"
