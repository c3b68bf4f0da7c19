#pragma once
// Waiting for the chooser's start folder, which it reads on the worker.

#include "Picdlg/picdlg.h"
#include "platform/filectrls/directory_list_box.h"

#include <QTest>

namespace chooser {

// The chooser reads its start folder on the worker: true once it shows it.
inline bool startFolderShown(const TPicturedialog* dialog) {
    return QTest::qWaitFor([&] { return !dialog->DirectoryListBox1->directory().isEmpty(); });
}

} // namespace chooser
