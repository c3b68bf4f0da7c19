#pragma once
// The picture chooser: browses volumes, folders and the picture files of a
// folder, loads every file the user selects into a small stretched preview,
// and tells the main window whether the user confirmed with OK. Created once,
// hidden, and reused: nothing is reset between openings.

#include "platform/forms/form.h"

#include <QString>

class QFrame;
class QLabel;
class QLineEdit;

namespace platform {
class BitBtn;
class DirectoryListBox;
class DriveComboBox;
class FileListBox;
class ImageView;
class Picture;
} // namespace platform

// True exactly when the chooser was last closed with OK; false from each opening on.
extern bool PictureChosen;

class TPicturedialog : public platform::Form {
    Q_OBJECT
public:
    TPicturedialog();
    ~TPicturedialog() override;

    QLabel* Label1;
    QLineEdit* Edit1;
    platform::FileListBox* FileListBox1;
    QLabel* Label2;
    QLabel* Label3;
    platform::DirectoryListBox* DirectoryListBox1;
    QFrame* Panel1;
    platform::ImageView* Image1;
    platform::DriveComboBox* DriveComboBox1;
    QLabel* Label4;
    platform::BitBtn* BitBtn1;
    platform::BitBtn* BitBtn2;

    // What the main window reads after the modal call. The preview and the
    // selected path need not belong together: a failed load moves the
    // selection but keeps the earlier preview, and with it its path.
    const platform::Picture& previewPicture() const;
    // The file list's folder joined with its selected entry; empty without one.
    QString selectedPath() const;
    // The path of the file whose picture the preview shows; empty while it shows none.
    QString previewPath() const { return previewPath_; }

public slots:
    void FormActivate();
    void FileListBox1Click();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    QPalette formPalette(QPalette application) const override;

private:
    QString previewPath_;
};

extern TPicturedialog* Picturedialog;
