// The main window: the board, the walker images, the read-outs and the six
// buttons. It builds its fixed layout once, forwards clicks and ticks to the
// experiment's handlers, and shows what their operations did. It decides
// nothing.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "main_window/quit_question.h"
#include "form_window/form_window.h"
#include "simulation/control_panel.h"
#include "simulation/random_source.h"
#include "simulation/run_control.h"
#include "simulation/state.h"
#include "sound/cue_player.h"

class QLabel;
class QPushButton;

namespace numora {

class Form2;

// What the windows use, handed in by the program or a test. The objects must
// outlive the windows.
struct WindowServices {
    InputBox& inputBox;
    CuePlayer& player;         // the main window's own player (MMControl1)
    CuePlayer& problemPlayer;  // the problem window's own player
    QuitQuestion& quitQuestion;
    std::function<float()> timeOfDay;  // seconds since local midnight
    std::uint64_t randomSeed;          // the walk's random source starts from it
};

class Form1 final : public FormWindow {
    Q_OBJECT
public:
    // Builds the layout and runs Form_Load; the window is not shown yet.
    explicit Form1(WindowServices services);
    ~Form1() override;

    const SimulationState& state() const { return state_; }
    // The problem window, or null before "問題へ" first showed it.
    Form2* problemWindow() const { return form2_.get(); }

    // Where the top-left corner of a walker image at lattice point (x, y)
    // lies, in the board's inner area, in pixels at zoom.
    static QPoint boardPoint(int x, int y, double zoom = 1.0);

public slots:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Timer1_Timer();
    void Timer2_Timer();

signals:
    // The program should end now: the user answered Yes to the quit question
    // on either window, or closed a window through its frame.
    void endProgramRequested();

private:
    struct Clock {
        const std::function<float()>* read;
        float now() const { return (*read)(); }
    };

    // Asks the quit question over whichever window is active; Yes ends.
    void askToQuit();
    void backFromProblem();
    // The handlers' output: the panel takes the operation, the widget of its
    // control shows the panel's value, a cue plays.
    void apply(const Operation& op);
    void showControl(Control c);
    auto output() {
        return [this](const Operation& op) { apply(op); };
    }
    PictureWidgets makePicture(const layout::Control& c, QWidget* parent) override;
    void wireControls();
    void zoomChanged() override;

    WindowServices services_;
    SimulationState state_;
    ControlPanel panel_;
    MixingRandom random_;
    std::unique_ptr<Form2> form2_;
    // The widget of every control the logic drives, indexed by Control.
    std::array<QObject*, kControlCount> controls_{};
    std::array<QPushButton*, 6> buttons_{};  // Command1 to Command6
};

}  // namespace numora
