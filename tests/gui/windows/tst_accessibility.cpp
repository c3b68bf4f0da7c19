// What assistive technology reads from the two windows through QAccessible:
// the windows' roles, the names of the controls that have no caption of their
// own, and the values beside those names.

#include "main_window_fixture.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QComboBox>

// Checks the two windows through Qt's accessibility interfaces, the same ones assistive technology
// reads. The fixture builds the windows and their pictures anew before each test function and data
// row, and takes them down again afterwards. Controls are looked up by object name, then compared
// with a table of names and roles, walked as a whole tree, or read again after pictures are loaded
// to see that values follow the state. The declaration here lets a role be a column of the test
// table.
Q_DECLARE_METATYPE(QAccessible::Role)

namespace {

// An empty name stands for the window itself, so one table can hold windows and controls alike. A
// name that matches no widget gives null, which the caller has to check before use.
QAccessibleInterface* accessible(QWidget* window, const QString& name) {
    QObject* object = name.isEmpty() ? window : window->findChild<QWidget*>(name);
    return object ? QAccessible::queryAccessibleInterface(object) : nullptr;
}

// Every interface below root, depth first.
void collect(QAccessibleInterface* root, QList<QAccessibleInterface*>& all) {
    // The root itself is not added, only what lies below it. A null child is skipped, and each
    // child goes in ahead of its own descendants.
    for (int i = 0; i < root->childCount(); ++i) {
        if (QAccessibleInterface* child = root->child(i)) {
            all.append(child);
            collect(child, all);
        }
    }
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
    guitest::MainWindowFixture f;

    // The cast gives both branches a common type. Any name other than "main" selects the chooser.
    QWidget* window(const QString& which) const {
        return which == u"main" ? static_cast<QWidget*>(f.form) : Picturedialog;
    }

private slots:
    void init() { f.setUp(); }
    void cleanup() {
        f.tearDown();
        guitest::verifyCleanUp();
    }

    // NoRole: the role is Qt's own, not checked.
    void namesAndRoles_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("name");
        QTest::newRow("main window") << "main"
                                     << "" << QAccessible::Window << "Duomira";
        QTest::newRow("indicator") << "main"
                                   << "Edit1" << QAccessible::EditableText << "Picture in front";
        QTest::newRow("view 1") << "main"
                                << "Image1" << QAccessible::Graphic << "Picture 1";
        QTest::newRow("view 2") << "main"
                                << "Image2" << QAccessible::Graphic << "Picture 2";
        QTest::newRow("display area") << "main"
                                      << "ScrollBox1" << QAccessible::NoRole << "Display area";
        QTest::newRow("rate panel") << "main"
                                    << "Panel2" << QAccessible::NoRole << "Blink rate";
        QTest::newRow("rate entry")
            << "main"
            << "Edit2" << QAccessible::EditableText << "Blink rate in tenths of a second";
        QTest::newRow("instructions panel") << "main"
                                            << "Panel1" << QAccessible::NoRole << "Instructions";
        QTest::newRow("memo") << "main"
                              << "Memo1" << QAccessible::EditableText << "Instructions text";
        QTest::newRow("chooser") << "chooser"
                                 << "" << QAccessible::Dialog << "Choose Picture";
        QTest::newRow("file name") << "chooser"
                                   << "Edit1" << QAccessible::EditableText << "File name";
        QTest::newRow("file list") << "chooser"
                                   << "FileListBox1" << QAccessible::List << "Files";
        QTest::newRow("folder list") << "chooser"
                                     << "DirectoryListBox1" << QAccessible::List << "Directories";
        QTest::newRow("preview") << "chooser"
                                 << "Image1" << QAccessible::Graphic << "Preview picture";
    }
    void namesAndRoles() {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, name);
        // The fetched column called window hides the member function of that name, hence this->.
        QAccessibleInterface* iface = accessible(this->window(window), control);
        QVERIFY(iface && iface->isValid());
        QCOMPARE(iface->text(QAccessible::Name), name);
        if (role != QAccessible::NoRole) QCOMPARE(iface->role(), role);
    }

    // Whatever takes the focus, and every picture, is announced by some name.
    void nothingFocusableIsNameless() {
        QTest::mouseClick(f.form->Button7, Qt::LeftButton); // both panels shown
        QTest::mouseClick(f.form->Button8, Qt::LeftButton);
        for (QWidget* w : {static_cast<QWidget*>(f.form), static_cast<QWidget*>(Picturedialog)}) {
            QList<QAccessibleInterface*> all;
            // The window's own interface is left out by collect; its name is checked by the table
            // test.
            collect(QAccessible::queryAccessibleInterface(w), all);
            // Guards the loop below: an empty or nearly empty tree would pass it with next to
            // nothing checked.
            QVERIFY(all.size() > 10);
            for (QAccessibleInterface* iface : all) {
                // Pictures count even when they take no focus, since a reader that comes upon one
                // has only its name to announce.
                const bool reached =
                    iface->state().focusable || iface->role() == QAccessible::Graphic;
                // A combo box's drop-down list is read as part of the box.
                const bool popup =
                    iface->parent() && iface->parent()->role() == QAccessible::ComboBox;
                // A name of blanks alone counts as missing. The class name in the message
                // identifies the culprit; an interface without an object behind it gets the fixed
                // text.
                if (reached && !popup)
                    QVERIFY2(!iface->text(QAccessible::Name).trimmed().isEmpty(),
                             iface->object() ? iface->object()->metaObject()->className()
                                             : "(no object)");
            }
        }
    }

    // The name says what a control is; its value is still what it shows.
    void valuesBesideTheNames() {
        // The order matters: loading slot 2 last leaves picture 2 in front, so the indicator reads
        // 2 until View 1 is clicked, and the chooser's name field still holds b.bmp further down.
        f.load(1, "a.bmp");
        f.load(2, "b.bmp");
        QAccessibleInterface* front = accessible(f.form, "Edit1");
        QCOMPARE(front->text(QAccessible::Value), QStringLiteral("2"));
        QTest::mouseClick(f.form->Button3, Qt::LeftButton); // View 1
        QCOMPARE(front->text(QAccessible::Value), QStringLiteral("1"));
        // Nothing here touches the rate, so this is the value the window starts with: 5 tenths,
        // half a second.
        QCOMPARE(accessible(f.form, "Edit2")->text(QAccessible::Value), QStringLiteral("5"));
        QCOMPARE(accessible(Picturedialog, "Edit1")->text(QAccessible::Value),
                 QStringLiteral("b.bmp"));

        // On Linux, Qt reads a combo box's current row as its name, and its label
        // through a relation: the drive box is labelled "Drive:".
        QAccessibleInterface* drive = accessible(Picturedialog, "DriveComboBox1");
        QCOMPARE(drive->role(), QAccessible::ComboBox);
        // The current row depends on the volumes of the machine, so the expected value is taken
        // from the box itself, once it is known not to be empty.
        auto* box = qobject_cast<QComboBox*>(drive->object());
        QVERIFY(box && !box->currentText().isEmpty());
        QCOMPARE(drive->text(QAccessible::Value), box->currentText());
        QStringList labels;
        // Each relation is a pair of the related interface and the kind of relation. Comparing the
        // whole list also catches a second label.
        for (const auto& [label, relation] : drive->relations(QAccessible::Label))
            labels << label->text(QAccessible::Name);
        QCOMPARE(labels, QStringList{QStringLiteral("Drive:")});
    }
};

DUOMIRA_GUI_TEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
