#pragma once
// Shared by the chooser tests (header only: each GUI test is one source file).
// A picture folder made in a temporary directory that is the process's current
// folder while the test runs, and helpers to click rows as a user would.

#include "Picdlg/picdlg.h"
#include "chooser_start.h"
#include "corpus.h"
#include "file_bytes.h"
#include "platform/base/native_path.h"
#include "platform/filectrls/directory_list_box.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace chooser {

// Copies a picture of the corpus (tests/support/corpus.h) to dest, writable;
// false, with a warning that says why, when the corpus or the file is missing.
inline bool copyCorpus(const char* corpusPath, const QString& dest) {
    if (const QString why = testcorpus::missing(); !why.isEmpty()) {
        qWarning("%s", qPrintable(why));
        return false;
    }
    const QString source = testcorpus::folder() + u'/' + QString::fromUtf8(corpusPath);
    QFile::remove(dest);
    if (!QFile::copy(source, dest)) {
        qWarning("cannot copy the corpus file %s", qPrintable(source));
        return false;
    }
    return QFile::setPermissions(dest, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

using guitest::writeFile;

// A temporary folder that is the process's current folder until destroyed.
class Folder {
public:
    Folder() : previous_(QDir::currentPath()) {
        ok_ = dir_.isValid() && QDir::setCurrent(dir_.path());
    }
    ~Folder() {
        QDir::setCurrent(previous_);
        guitest::removeTree(dir_.path()); // names QTemporaryDir cannot remove too
    }
    bool isValid() const { return ok_; }
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QString previous_;
    bool ok_ = false;
};

// The row shown as name in a list view, or -1.
inline int rowOf(const QAbstractItemView* view, const QString& name) {
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, 0).data().toString() == name) return row;
    return -1;
}

inline QPoint rowCentre(QAbstractItemView* view, int row) {
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    return view->visualRect(index).center();
}

// A left click, or double click, on a row, sent through the application.
inline void clickRow(QAbstractItemView* view, int row) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowCentre(view, row));
}

inline void doubleClickRow(QAbstractItemView* view, int row) {
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, rowCentre(view, row));
}

// A key as the user types it: to the window, which routes it to the focus.
inline void type(QWidget* window, Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    QTest::keyClick(window->windowHandle(), key, mods);
}

// The chooser created on the current folder, shown (not modal), active and
// showing the folder.
inline std::unique_ptr<TPicturedialog> shownChooser() {
    auto dialog = std::make_unique<TPicturedialog>();
    if (!startFolderShown(dialog.get())) return nullptr;
    dialog->show();
    dialog->activateWindow();
    if (!QTest::qWaitForWindowActive(dialog.get())) return nullptr;
    return dialog;
}

} // namespace chooser
