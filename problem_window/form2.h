// The problem window: the contest problem and the rules of the simulation in
// two text boxes, printed afresh each time the window becomes active.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>

#include "cue_player.h"
#include "quit_question.h"

class QPushButton;

namespace numora {

class PrintBox;

class Form2 final : public QWidget {
    Q_OBJECT
public:
    // showMainWindow brings the main window back, as it was left.
    explicit Form2(std::function<void()> showMainWindow, QWidget* parent = nullptr);
    ~Form2() override;

    // Replace the real cue player, quit question or program end (for tests).
    void setCuePlayer(CuePlayer* player);
    void setQuitQuestion(QuitQuestion* question);
    void setEndProgram(std::function<void()> endProgram);

    PrintBox* picture1() const { return picture1_; }
    PrintBox* picture2() const { return picture2_; }

public slots:
    void Form_Activate();
    void Command1_Click();
    void Command2_Click();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void()> showMainWindow_;
    std::function<void()> endProgram_;
    std::unique_ptr<QuitQuestion> ownQuitQuestion_;
    QuitQuestion* quitQuestion_ = nullptr;
    CuePlayer* player_ = nullptr;  // MMControl1
    PrintBox* picture1_ = nullptr;
    PrintBox* picture2_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    bool printedForThisShow_ = false;
};

}  // namespace numora
