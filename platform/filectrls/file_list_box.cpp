#include "platform/filectrls/file_list_box.h"

#include "platform/base/errors.h"
#include "platform/base/native_path.h"
#include "platform/base/path_syntax.h"
#include "platform/filectrls/file_mask.h"
#include "platform/filectrls/folder_reading.h"
#include "platform/filectrls/glyphs.h"
#include "platform/filectrls/row_delegate.h"
#include "platform/system/worker.h"

#include <QAbstractListModel>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace platform {

// The names of one reading; a plain list, so that a large folder costs little
// more than listing it.
class FileListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void setNames(QStringList names) {
        beginResetModel();
        names_ = std::move(names);
        endResetModel();
    }
    const QStringList& names() const { return names_; }
    void setShowGlyphs(bool on) {
        beginResetModel();
        showGlyphs_ = on;
        endResetModel();
    }
    bool showGlyphs() const { return showGlyphs_; }

    int rowCount(const QModelIndex& parent) const override {
        // A flat list: a valid parent is an entry, and entries have no children.
        return parent.isValid() ? 0 : int(names_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= names_.size()) return {};
        // Only the text shown is converted; names_ keeps the names as they were read, and paths
        // are built from those.
        if (role == Qt::DisplayRole) return displayPath(names_[index.row()]);
        if (role == Qt::DecorationRole && showGlyphs_) return fileGlyph(FileGlyph::Document);
        return {};
    }

private:
    QStringList names_;
    bool showGlyphs_ = false;
};

FileListBox::FileListBox(QWidget* parent)
    : QListView(parent), model_(new FileListModel(this)), delegate_(new RowDelegate(this)),
      mask_(QStringLiteral("*")), fileMask_(mask_) {
    setModel(model_);
    delegate_->setUpList(this);
}

FileListBox::~FileListBox() = default;

QString FileListBox::mask() const {
    return mask_;
}

void FileListBox::setMask(const QString& mask) {
    mask_ = mask;
    fileMask_ = FileMask(mask);
    // Once a folder has been listed, a new mask needs a new reading, because names_ holds only the
    // files that matched the old one. Before that there is nothing to filter and only the edit
    // shows the mask.
    if (read_)
        read();
    else
        rewriteFileEdit();
}

bool FileListBox::showGlyphs() const {
    return model_->showGlyphs();
}
void FileListBox::setShowGlyphs(bool on) {
    model_->setShowGlyphs(on);
}
int FileListBox::itemHeight() const {
    return delegate_->itemHeight();
}

void FileListBox::setItemHeight(int height) {
    delegate_->setItemHeight(height);
    doItemsLayout();
}

void FileListBox::setFileEdit(QLineEdit* edit) {
    fileEdit_ = edit;
    rewriteFileEdit();
}

// Lists a folder without making it the process's current folder. One that cannot be opened is no
// error here: the list becomes empty.
void FileListBox::setDirectory(const QString& folder) {
    // The job takes copies of the path and the mask, so it touches no member of the widget from
    // the other thread.
    FolderListing found = offGuiThread<FolderListing>([folder, mask = fileMask_] {
        Folder opened;
        try {
            opened = openFolder(folder);
        } catch (const InOutError&) {
            opened = std::make_shared<const FolderHandle>(-1, folder); // lists nothing
        }
        FolderEntries entries = readFolder(*opened, mask);
        return FolderListing{std::move(opened), std::move(entries)};
    });
    showEntries(std::move(found.folder), std::move(found.entries.files));
}

void FileListBox::showEntries(Folder folder, QStringList files) {
    folder_ = std::move(folder);
    directory_ = folder_->path();
    setNames(std::move(files));
}

void FileListBox::read() {
    if (!folder_) return;
    // Reads through the handle already held, not by path, so a new mask applies to the very folder
    // that is shown.
    setNames(offGuiThread<QStringList>(
        [folder = folder_, mask = fileMask_] { return readFolder(*folder, mask).files; }));
}

void FileListBox::setNames(QStringList names) {
    // Set by whichever way the first names arrive, so that later mask changes read the folder
    // again.
    read_ = true;
    model_->setNames(std::move(names));
    selectionModel()->clear();
    // Comes after the selection is cleared: with no row selected, the edit gets the mask and not a
    // name from the previous listing.
    rewriteFileEdit();
}

int FileListBox::count() const {
    return int(model_->names().size());
}
QString FileListBox::entry(int row) const {
    // A row out of range, -1 included, gives an empty string.
    return model_->names().value(row);
}
QStringList FileListBox::entries() const {
    return model_->names();
}

int FileListBox::selectedRow() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

QString FileListBox::selectedPath() const {
    const int row = selectedRow();
    return row < 0 ? QString() : joinPath(directory_, entry(row));
}

FolderFile FileListBox::selectedFile() const {
    const int row = selectedRow();
    // The name goes with the handle of the folder it was read from, so the file need not be looked
    // up by path. With nothing selected both are left at their defaults.
    return row < 0 ? FolderFile{} : FolderFile{folder_, entry(row)};
}

QItemSelectionModel::SelectionFlags FileListBox::selectionCommand(const QModelIndex& index,
                                                                  const QEvent*) const {
    // One entry stays selected: no Ctrl+click or Ctrl+Space takes it away, and a
    // click below the last entry keeps it.
    if (!index.isValid()) return QItemSelectionModel::NoUpdate;
    // Ctrl and Shift are ignored, so a click or a cursor key replaces the selection with the one
    // row.
    return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
}

// Qt's views select with any button; here a right or middle press, drag or
// release reaches nothing, so it moves neither the highlight nor the selection.
void FileListBox::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        e->accept();
        return;
    }
    QListView::mousePressEvent(e);
    // Remembered for the release, which is where a click is reported. A press below the last entry
    // keeps the old selection and must not report it again.
    pressedOnEntry_ = indexAt(e->position().toPoint()).isValid();
}

void FileListBox::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        e->accept();
        return;
    }
    // A double click means nothing of its own: its second press is a click.
    QListView::mouseDoubleClickEvent(e);
    pressedOnEntry_ = indexAt(e->position().toPoint()).isValid();
}

void FileListBox::mouseMoveEvent(QMouseEvent* e) {
    // Moves with no button down still reach the view, and so does a drag that includes the left
    // button.
    if (e->buttons() != Qt::NoButton && !(e->buttons() & Qt::LeftButton)) {
        e->accept();
        return;
    }
    QListView::mouseMoveEvent(e);
}

void FileListBox::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        e->accept();
        return;
    }
    QListView::mouseReleaseEvent(e);
    if (!pressedOnEntry_) return;
    // Cleared before the handler runs, so one press is reported at most once.
    pressedOnEntry_ = false;
    // Unlike a key, a click on the entry already selected is reported too.
    if (selectedRow() >= 0) notifySelection();
}

void FileListBox::keyPressEvent(QKeyEvent* e) {
    // Comparing the rows before and after tells whether the key moved the selection. Down from row
    // 2 to row 3 is reported; Down on the last row leaves both equal and is not.
    const int before = selectedRow();
    QListView::keyPressEvent(e);
    const int after = selectedRow();
    if (after >= 0 && after != before) notifySelection();
}

void FileListBox::focusInEvent(QFocusEvent* e) {
    QListView::focusInEvent(e);
    // Qt puts the cursor on the first row when the view takes the focus; with
    // nothing selected, the first key that moves should select the first entry.
    if (selectedRow() < 0)
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void FileListBox::notifySelection() {
    // The handler may itself change the list. If it sets a new mask, setNames() has already
    // rewritten the edit and both rows compared below are -1, so nothing is written twice. If the
    // selection simply went from row 2 to row 5, editRow_ is still 2 and the edit is rewritten.
    emit selectionClick();
    // Only now, after the handler, does the file-name box follow the selection.
    if (selectedRow() != editRow_) rewriteFileEdit();
}

void FileListBox::rewriteFileEdit() {
    // Recorded even without a linked edit, so that the comparison in notifySelection() holds.
    editRow_ = selectedRow();
    if (!fileEdit_) return;
    fileEdit_->setText(editRow_ < 0 ? mask_ : displayPath(entry(editRow_)));
    // Selected as a whole, so that typing replaces the mask or name.
    fileEdit_->selectAll();
}

} // namespace platform
