#pragma once
// The main window: two stacked picture views in a scrolling display area, the
// commands that load, show and blink them, and the blink-rate and instructions
// panels.

#include "platform/forms/form.h"

#include <QString>

class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class BitBtn;
class EditFaces;
class ImageView;
class ScrollBox;
class Timer;
} // namespace platform

// Shared by the handlers for the whole run; zeroed at process start.
extern bool Picture1Loaded;
extern bool Picture2Loaded;
extern QString Picture1Name;
extern QString Picture2Name;
extern bool ShowingPicture1;

class TForm1 : public platform::Form {
    Q_OBJECT
public:
    TForm1();
    ~TForm1() override;

    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button5;
    QPushButton* Button6;
    QPushButton* Button7;
    QPushButton* Button8;
    platform::BitBtn* BitBtn1;
    platform::BitBtn* BitBtn2;
    platform::BitBtn* BitBtn3;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QPlainTextEdit* Memo1;
    QFrame* Panel1;
    QFrame* Panel2;
    platform::ScrollBox* ScrollBox1;
    platform::ImageView* Image1;
    platform::ImageView* Image2;
    platform::Timer* Timer1;

public slots:
    void FormActivate();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void Timer1Timer();

private:
    // What differs between the two picture slots; each slot command is written
    // once over these.
    struct Slot {
        platform::ImageView* view;
        bool& loaded;
        QString& name;
        QString number;
        QString loadingTitle;
        QString notLoadedMessage;
    };
    Slot slot1();
    Slot slot2();
    void loadSlot(const Slot& slot);
    void viewSlot(const Slot& slot);
    void bringSlotToFront(const Slot& slot);
    void setLoadAndViewEnabled(bool enabled);

    // How Edit1 is shown, and the way its text is set.
    platform::EditFaces* edit1Faces_ = nullptr;
};

extern TForm1* Form1;
