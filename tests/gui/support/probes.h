#pragma once
// What the GUI tests read inside the platform's controls (platform/base/test_probe.h).

#include "platform/base/test_probe.h"
#include "platform/controls/image_view.h"
#include "platform/controls/scroll_box.h"
#include "platform/filectrls/drive_combo_box.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace platform {

template <> struct Probe<ScrollBox> {
    // The extent last worked out.
    static QSize extent(const ScrollBox& box) { return box.extent_; }
};

template <> struct Probe<ImageView> {
    // The scaled raster kept for drawing while stretching.
    static QImage stretchedRaster(const ImageView& view) { return view.stretched_; }
};

template <> struct Probe<DriveComboBox> {
    // The mount path (on Windows the drive, "C:") of the row shown, or empty.
    static QString drive(const DriveComboBox& box) {
        const int row = box.currentIndex();
        return row >= 0 && row < int(box.rows_.size()) ? box.rows_[row].mountPath : QString();
    }
};

} // namespace platform
