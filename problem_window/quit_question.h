// Quitting, the same from either window: the closing cue, then a question.
#pragma once

#include "cue_player.h"

class QWidget;

namespace numora {

// The question "終了していいですか？" with Yes and No.
class QuitQuestion {
public:
    virtual ~QuitQuestion() = default;
    // True when the user answers Yes.
    virtual bool confirm() = 0;
};

// A modal message box titled "ヌモラ実験", no icon, Yes the default button.
class MessageBoxQuitQuestion final : public QuitQuestion {
public:
    explicit MessageBoxQuitQuestion(QWidget* parent) : parent_(parent) {}
    bool confirm() override;

private:
    QWidget* parent_;
};

// Plays "endpinpon.wav" on the window's own player, then asks. True when the
// program must end.
bool quitProcedure(CuePlayer& player, QuitQuestion& question);

// Ends the program at once: every window disappears and the event loop stops,
// so no further handler runs.
void endProgram();

}  // namespace numora
