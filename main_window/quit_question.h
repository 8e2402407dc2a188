// The question before the program ends, asked from either window.
#pragma once

namespace numora {

// "終了していいですか？" with Yes and No.
class QuitQuestion {
public:
    virtual ~QuitQuestion() = default;
    // True when the user answers Yes.
    virtual bool confirm() = 0;
};

// A modal message box over the active window, titled "ヌモラ実験", no icon,
// Yes the default button, wide enough for its title.
class MessageBoxQuitQuestion final : public QuitQuestion {
public:
    bool confirm() override;
};

}  // namespace numora
