// The main window: the board, the walker images, the read-outs and the six
// buttons. It builds its fixed layout once, forwards clicks and ticks to the
// simulation, and applies the operations that come back. It decides nothing.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>

#include "cue_player.h"
#include "operations.h"
#include "random_source.h"
#include "run_control.h"
#include "state.h"

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace numora {

class QuitQuestion;
class Form2;

class Form1 final : public QWidget, private OperationSink {
    Q_OBJECT
public:
    // Builds the layout and runs Form_Load; the window is not shown yet.
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // Replace the real input box, cue player, clock, quit question or program
    // end (for tests). The objects must outlive this window.
    void setInputBox(InputBox* input);
    void setCuePlayer(CuePlayer* player);
    void setTimeOfDay(std::function<float()> timeOfDay);
    void setQuitQuestion(QuitQuestion* question);
    void setEndProgram(std::function<void()> endProgram);

    const SimulationState& state() const { return state_; }
    // The problem window, or null before "問題へ" first showed it.
    Form2* problemWindow() const { return form2_.get(); }

    // Where the top-left corner of a walker image at lattice point (x, y)
    // lies, in the board's inner area, in pixels.
    static QPoint boardPoint(int x, int y);

public slots:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Timer1_Timer();
    void Timer2_Timer();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Clock {
        const std::function<float()>* read;
        float now() const { return (*read)(); }
    };

    void apply(const Operation& op) override;
    void enterStartingPoints(std::int16_t mode);
    void buildLayout();
    QPushButton* button(Control c) const;
    QLabel* label(Control c) const;
    QWidget* picture(Control c) const;
    QTimer* timer(Control c) const;

    SimulationState state_;
    MixingRandom random_;
    std::function<float()> timeOfDay_;
    std::function<void()> endProgram_;
    std::unique_ptr<InputBox> ownInputBox_;
    std::unique_ptr<QuitQuestion> ownQuitQuestion_;
    InputBox* inputBox_ = nullptr;
    CuePlayer* player_ = nullptr;  // MMControl1
    QuitQuestion* quitQuestion_ = nullptr;
    std::unique_ptr<Form2> form2_;

    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* command3_ = nullptr;
    QPushButton* command4_ = nullptr;
    QPushButton* command5_ = nullptr;
    QPushButton* command6_ = nullptr;
    QFrame* picture1_ = nullptr;
    QLabel* picture2_ = nullptr;
    QLabel* picture3_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* label3_ = nullptr;
    QLabel* label4_ = nullptr;
    QTimer* timer1_ = nullptr;
    QTimer* timer2_ = nullptr;
};

}  // namespace numora
