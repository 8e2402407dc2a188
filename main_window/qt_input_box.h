// The entry's input box on QInputDialog.
#pragma once

#include "run_control.h"

class QWidget;

namespace numora {

class QtInputBox final : public InputBox {
public:
    explicit QtInputBox(QWidget* parent) : parent_(parent) {}
    // A modal text box with the question's prompt, title and default text.
    // Returns the confirmed text, or the empty text on Cancel.
    std::string ask(const Question& question) override;

private:
    QWidget* parent_;
};

}  // namespace numora
