#include "main_window/form1.h"

#include "Picdlg/picdlg.h"
#include "platform/base/native_path.h"
#include "platform/base/sysutils.h"
#include "platform/controls/bitbtn.h"
#include "platform/controls/edit_faces.h"
#include "platform/controls/image_view.h"
#include "platform/controls/messages.h"
#include "platform/controls/scroll_box.h"
#include "platform/controls/timer.h"
#include "platform/forms/application.h"

#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

bool Picture1Loaded = false;
bool Picture2Loaded = false;
QString Picture1Name;
QString Picture2Name;
bool ShowingPicture1 = false;

TForm1* Form1 = nullptr;

TForm1::TForm1() {
    loadLayout(QStringLiteral(":/main_window/Form1.ui"));
    Button1 = control<QPushButton>("Button1");
    Button2 = control<QPushButton>("Button2");
    Button3 = control<QPushButton>("Button3");
    Button4 = control<QPushButton>("Button4");
    Button5 = control<QPushButton>("Button5");
    Button6 = control<QPushButton>("Button6");
    Button7 = control<QPushButton>("Button7");
    Button8 = control<QPushButton>("Button8");
    BitBtn1 = control<platform::BitBtn>("BitBtn1");
    BitBtn2 = control<platform::BitBtn>("BitBtn2");
    BitBtn3 = control<platform::BitBtn>("BitBtn3");
    Edit1 = control<QLineEdit>("Edit1");
    // The indicator changes at every blink step: its digits are laid out
    // without the text shaper (its layout font is unshaped), and shown from
    // frames kept on the display's side, on the same blank as the picture.
    edit1Faces_ = new platform::EditFaces(Edit1);
    Edit2 = control<QLineEdit>("Edit2");
    Memo1 = control<QPlainTextEdit>("Memo1");
    Panel1 = control<QFrame>("Panel1");
    Panel2 = control<QFrame>("Panel2");
    ScrollBox1 = control<platform::ScrollBox>("ScrollBox1");
    Image1 = control<platform::ImageView>("Image1");
    Image2 = control<platform::ImageView>("Image2");
    Timer1 = control<platform::Timer>("Timer1");
    if (!Form1) Form1 = this;
}

TForm1::~TForm1() {
    if (Form1 == this) Form1 = nullptr;
}

TForm1::Slot TForm1::slot1() {
    return {Image1,
            Picture1Loaded,
            Picture1Name,
            QStringLiteral("1"),
            QStringLiteral("Loading Picture 1"),
            QStringLiteral("Picture 1 not loaded")};
}

TForm1::Slot TForm1::slot2() {
    return {Image2,
            Picture2Loaded,
            Picture2Name,
            QStringLiteral("2"),
            QStringLiteral("Loading Picture 2"),
            QStringLiteral("Picture 2 not loaded")};
}

void TForm1::FormActivate() {
    Picture1Loaded = false;
    Picture2Loaded = false;
    Timer1->setInterval(500);
}

void TForm1::Button1Click() {
    loadSlot(slot1());
}
void TForm1::Button2Click() {
    loadSlot(slot2());
}
void TForm1::Button3Click() {
    viewSlot(slot1());
}
void TForm1::Button4Click() {
    viewSlot(slot2());
}

void TForm1::loadSlot(const Slot& slot) {
    setWindowTitle(slot.loadingTitle);
    // Let the new title and any pending repaint reach the screen first.
    platform::Application::processMessages();
    Picturedialog->showModal();
    if (PictureChosen) {
        // The view takes its own copy: a later preview does not change it. If the
        // copy fails, the slot keeps its picture, name and state.
        slot.view->setPicture(Picturedialog->previewPicture());
        // The name is that of the file whose picture the slot now holds, not of a
        // selected file that failed to load. The held path keeps bytes that are
        // not UTF-8; the title shows them as U+FFFD.
        slot.name = platform::displayPath(platform::ExtractFileName(Picturedialog->previewPath()));
        bringSlotToFront(slot);
        slot.loaded = true;
    }
    if (slot.loaded) setWindowTitle(slot.name);
}

void TForm1::viewSlot(const Slot& slot) {
    if (!slot.loaded) {
        platform::showMessage(platform::MessageKind::Information, slot.notLoadedMessage, true);
        return;
    }
    bringSlotToFront(slot);
    setWindowTitle(slot.name);
}

void TForm1::bringSlotToFront(const Slot& slot) {
    slot.view->bringToFront();
    // Nothing in the program reads the indicator back: while a kept frame
    // shows the number, a blink step does not lay its text out again.
    edit1Faces_->setText(slot.number);
}

void TForm1::Button5Click() {
    if (!(Picture1Loaded && Picture2Loaded)) {
        platform::showMessage(platform::MessageKind::Warning,
                              QStringLiteral(" You must have two pictures loaded"), true);
        return;
    }
    Timer1->setEnabled(true);
    setWindowTitle(QStringLiteral("Comparing ") + Picture1Name + QStringLiteral(" & ") +
                   Picture2Name);
    setLoadAndViewEnabled(false);
}

void TForm1::Button6Click() {
    Timer1->setEnabled(false);
    // The title names the picture in front, which a view command may have
    // changed since the last blink step.
    setWindowTitle(Image1->isInFront() ? Picture1Name : Picture2Name);
    setLoadAndViewEnabled(true);
}

void TForm1::Timer1Timer() {
    // Never touches the title: only the front view and the indicator change.
    const Slot next = ShowingPicture1 ? slot2() : slot1();
    ShowingPicture1 = !ShowingPicture1;
    bringSlotToFront(next);
}

void TForm1::setLoadAndViewEnabled(bool enabled) {
    for (QPushButton* b : {Button1, Button2, Button3, Button4})
        b->setEnabled(enabled);
}

void TForm1::Button7Click() {
    Panel1->show();
}
void TForm1::Button8Click() {
    Panel2->show();
}
void TForm1::BitBtn2Click() {
    Panel1->hide();
}

void TForm1::BitBtn3Click() {
    Panel2->hide();
    Timer1->setInterval(platform::tenthsToIntervalMs(platform::StrToInt(Edit2->text())));
}
