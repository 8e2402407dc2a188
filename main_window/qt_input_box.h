// The entry's input box on QInputDialog.
#pragma once

#include "simulation/run_control.h"

namespace numora {

class QtInputBox final : public InputBox {
public:
    // A modal text box over the active window with the question's prompt,
    // title and default text, wide enough for its title. Returns the
    // confirmed text, or the empty text on Cancel.
    std::string ask(const Question& question) override;
};

}  // namespace numora
