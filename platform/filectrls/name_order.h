#pragma once
// The one order of names in the file-system controls' lists.

#include <QStringList>

namespace platform {

// Alphabetical without regard to case (QString::compare with
// Qt::CaseInsensitive); names that differ only in case keep a fixed order.
void sortNames(QStringList& names);

} // namespace platform
