/*
 * Shows a folder's surroundings as rows and moves the whole group of linked controls to another
 * folder. Each change of folder builds a job with listing(), runs it away from the GUI thread and
 * passes the result to showListing(), which updates the rows, the file list and the label and then
 * emits directoryChanged(). State is touched only in that last step, so a failed job leaves the
 * controls as they were.
 */
#include "platform/filectrls/directory_list_box.h"

#include "platform/base/error_display.h"
#include "platform/base/native_path.h"
#include "platform/filectrls/file_list_box.h"
#include "platform/filectrls/file_mask.h"
#include "platform/filectrls/folder_label.h"
#include "platform/filectrls/folder_list_model.h"
#include "platform/filectrls/folder_reading.h"
#include "platform/filectrls/row_delegate.h"
#include "platform/system/worker.h"

#include <QLabel>
#include <QMouseEvent>

namespace platform {

namespace {

// AlreadyCurrent serves the start folder, which the job reads without making it current.
enum class Entering { Enter, AlreadyCurrent };

// The job for the worker: open a folder by open(), read it with mask, then
// make it the current folder. Entered last, so that a listing that hangs and
// is given up leaves the current folder as it was.
template <class Open> auto listing(Open open, FileMask mask, Entering entering) {
    // The job owns its opener and mask, so it reads nothing from the widget while it runs.
    return [open = std::move(open), mask = std::move(mask), entering] {
        std::unique_ptr<FolderHandle> folder = open();
        FolderEntries entries = readFolder(*folder, mask);
        if (entering == Entering::Enter) enterFolder(*folder);
        return FolderListing{Folder(std::move(folder)), std::move(entries)};
    };
}

} // namespace

DirectoryListBox::DirectoryListBox(QWidget* parent)
    : QListView(parent), model_(new FolderListModel(this)), delegate_(new RowDelegate(this)) {
    setModel(model_);
    delegate_->setUpList(this);
}

DirectoryListBox::~DirectoryListBox() = default;

int DirectoryListBox::itemHeight() const {
    return delegate_->itemHeight();
}

void DirectoryListBox::setItemHeight(int height) {
    delegate_->setItemHeight(height);
    // Rows already laid out take the new height only when the layout is redone.
    doItemsLayout();
}

void DirectoryListBox::setFileList(FileListBox* list) {
    fileList_ = list;
}

void DirectoryListBox::setDirLabel(QLabel* label) {
    dirLabel_ = label;
    updateLabel();
}

FileMask DirectoryListBox::fileMask() const {
    // fileList_ is also null once the linked list has been destroyed, so the check covers that
    // case too.
    return fileList_ ? fileList_->fileMask() : FileMask(QString());
}

void DirectoryListBox::setDirectory(const QString& folder) {
    showListing(offGuiThread<FolderListing>(
        listing([folder] { return openFolder(folder); }, fileMask(), Entering::Enter)));
}

void DirectoryListBox::startOnCurrentFolder() {
    offGuiThreadThen<FolderListing>(this,
                                    listing(openStartFolder, fileMask(), Entering::AlreadyCurrent),
                                    [this](FolderListing found) { showListing(std::move(found)); });
}

void DirectoryListBox::showListing(FolderListing listing) {
    // Both members are set before anything else, because rebuild() and updateLabel() work from
    // directory_.
    folder_ = std::move(listing.folder);
    directory_ = folder_->path();
    // One pass over the folder: the file list takes its files from it.
    rebuild(std::move(listing.entries.folders));
    if (fileList_) fileList_->showEntries(folder_, std::move(listing.entries.files));
    updateLabel();
    // Emitted last, so that a receiver finds the rows, file list and label already on the new
    // folder.
    emit directoryChanged(directory_);
}

void DirectoryListBox::rebuild(QStringList subfolders) {
    model_->setFolder(directory_, std::move(subfolders));
    // Kept apart from the view's current index, which a click or key moves without opening
    // anything.
    currentRow_ = model_->currentFolderRow();
    const QModelIndex current = model_->index(currentRow_, 0);
    setCurrentIndex(current);
    scrollTo(current);
}

void DirectoryListBox::updateLabel() {
    // A label linked before the first listing keeps its own text until a folder is shown.
    if (!dirLabel_ || directory_.isEmpty()) return;
    dirLabel_->setText(shortenFolderLabel(displayPath(directory_), width(), dirLabel_->font()));
    dirLabel_->adjustSize();
}

int DirectoryListBox::count() const {
    return model_->rowCount();
}

QString DirectoryListBox::rowFolder(int row) const {
    return model_->rowFolder(row);
}

void DirectoryListBox::mouseDoubleClickEvent(QMouseEvent* e) {
    QListView::mouseDoubleClickEvent(e);
    if (e->button() != Qt::LeftButton) return;
    const QModelIndex index = indexAt(e->position().toPoint());
    // A double click below the rows gives an invalid index, and the current folder's row is
    // already open.
    if (!index.isValid() || index.row() == currentRow_) return;
    const QString name = model_->subfolderName(index.row());
    // A row that has no subfolder name, or a list without a handle, is opened by its path.
    if (name.isEmpty() || !folder_) {
        const QString folder = rowFolder(index.row());
        reportingErrors([&] { setDirectory(folder); });
        return;
    }
    // A subfolder is opened in the folder that was listed, whatever its path names by now.
    reportingErrors([&] {
        showListing(offGuiThread<FolderListing>(
            listing([parent = folder_, name] { return openSubfolder(*parent, name); }, fileMask(),
                    Entering::Enter)));
    });
}

} // namespace platform
