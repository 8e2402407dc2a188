// The problem window: the contest problem and the rules of the simulation in
// two text boxes, printed afresh each time the window is shown or becomes
// active. It says what the user asked for by signals.
#pragma once

#include "form_window/form_window.h"
#include "sound/cue_player.h"

class QPushButton;

namespace numora {

class PrintBox;

class Form2 final : public FormWindow {
    Q_OBJECT
public:
    // player is the window's own cue player (MMControl1); it must outlive
    // the window. Builds the layout; prints nothing until shown.
    explicit Form2(CuePlayer& player, QWidget* parent = nullptr);
    ~Form2() override;

    PrintBox* picture1() const { return picture1_; }
    PrintBox* picture2() const { return picture2_; }

public slots:
    void Form_Activate();
    // "終了": plays "endpinpon.wav", then asks for the quit question.
    void Command1_Click();
    // "シミュレーション": plays "pinpon.wav", hides the window, asks for the main window.
    void Command2_Click();

signals:
    // The user pressed "終了": the question is the receiver's to ask.
    void quitRequested();
    // The user pressed "シミュレーション"; the window has hidden itself.
    void backRequested();

protected:
    bool event(QEvent* event) override;
    PictureWidgets makePicture(const layout::Control& c, QWidget* parent) override;

private:
    CuePlayer& player_;  // MMControl1
    PrintBox* picture1_ = nullptr;
    PrintBox* picture2_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    bool printedForThisShow_ = false;
};

}  // namespace numora
