#include "Picdlg/picdlg.h"

#include "platform/base/errors.h"
#include "platform/controls/bitbtn.h"
#include "platform/controls/image_view.h"
#include "platform/controls/messages.h"
#include "platform/filectrls/directory_list_box.h"
#include "platform/filectrls/drive_combo_box.h"
#include "platform/filectrls/file_list_box.h"
#include "platform/graphics/picture.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

bool PictureChosen = false;

TPicturedialog* Picturedialog = nullptr;

TPicturedialog::TPicturedialog() {
    loadLayout(QStringLiteral(":/Picdlg/Picdlg.ui"));
    Label1 = control<QLabel>("Label1");
    Edit1 = control<QLineEdit>("Edit1");
    FileListBox1 = control<platform::FileListBox>("FileListBox1");
    Label2 = control<QLabel>("Label2");
    Label3 = control<QLabel>("Label3");
    DirectoryListBox1 = control<platform::DirectoryListBox>("DirectoryListBox1");
    Panel1 = control<QFrame>("Panel1");
    Image1 = control<platform::ImageView>("Image1");
    DriveComboBox1 = control<platform::DriveComboBox>("DriveComboBox1");
    Label4 = control<QLabel>("Label4");
    BitBtn1 = control<platform::BitBtn>("BitBtn1");
    BitBtn2 = control<platform::BitBtn>("BitBtn2");

    // The first opening focuses the file-name box; later ones keep the last focus.
    Edit1->setFocus(Qt::OtherFocusReason);
    if (!Picturedialog) Picturedialog = this;
}

TPicturedialog::~TPicturedialog() {
    if (Picturedialog == this) Picturedialog = nullptr;
}

QPalette TPicturedialog::formPalette(QPalette application) const {
    // The dialog's face is the button-face colour, and so are the opaque labels.
    application.setColor(QPalette::Window, application.color(QPalette::Button));
    return application;
}

const platform::Picture& TPicturedialog::previewPicture() const {
    return Image1->picture();
}

QString TPicturedialog::selectedPath() const {
    return FileListBox1->selectedPath();
}

void TPicturedialog::FormActivate() {
    PictureChosen = false;
}

void TPicturedialog::FileListBox1Click() {
    try {
        const QString path = selectedPath();
        // Read relative to the folder that was listed, whatever its path names by now.
        Image1->setPicture(platform::Picture::fromFile(FileListBox1->selectedFile()));
        previewPath_ = path;
    } catch (const platform::AbortError&) {
        throw; // the user moved on before the file was read: nothing to warn of
    } catch (const std::exception&) {
        // Whatever the reason, the preview keeps its picture.
        platform::showMessage(platform::MessageKind::Warning,
                              QStringLiteral("Cannot load this file"), false);
    }
}

void TPicturedialog::BitBtn1Click() {
    PictureChosen = true;
}

void TPicturedialog::BitBtn2Click() {
    PictureChosen = false;
}
