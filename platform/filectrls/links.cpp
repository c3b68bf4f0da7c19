#include "platform/filectrls/links.h"

#include "platform/base/require_control.h"
#include "platform/filectrls/directory_list_box.h"
#include "platform/filectrls/drive_combo_box.h"
#include "platform/filectrls/file_list_box.h"
#include "platform/system/current_folder.h"

#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace platform {

namespace {

// An empty name means no link and yields null, which the setters receive as it is; a name that is
// set must resolve, or requireControl ends the linking.
template <class T> T* linked(QWidget* form, const QString& name) {
    return name.isEmpty() ? nullptr : requireControl<T>(*form, name);
}

} // namespace

void linkFileControls(QWidget* form) {
    const auto fileLists = form->findChildren<FileListBox*>();
    const auto dirLists = form->findChildren<DirectoryListBox*>();
    const auto driveBoxes = form->findChildren<DriveComboBox*>();
    for (FileListBox* list : fileLists)
        list->setFileEdit(linked<QLineEdit>(form, list->fileEditName()));
    for (DirectoryListBox* list : dirLists) {
        list->setFileList(linked<FileListBox>(form, list->fileListName()));
        list->setDirLabel(linked<QLabel>(form, list->dirLabelName()));
    }
    for (DriveComboBox* box : driveBoxes)
        box->setDirList(linked<DirectoryListBox>(form, box->dirListName()));

    // Start on the current folder: a folder list brings its file list and drive
    // box along, once the worker has read it; the window does not wait for that.
    for (DirectoryListBox* list : dirLists)
        list->startOnCurrentFolder();
    // A file list that some folder list names gets its folder from there, so only the remaining
    // ones are set here.
    for (FileListBox* list : fileLists) {
        const bool driven = std::any_of(dirLists.begin(), dirLists.end(), [&](auto* d) {
            return d->fileListName() == list->objectName();
        });
        if (!driven) list->setDirectory(startFolder());
    }
    for (DriveComboBox* box : driveBoxes)
        if (box->dirListName().isEmpty()) box->showDriveOf(startFolder());
}

} // namespace platform
