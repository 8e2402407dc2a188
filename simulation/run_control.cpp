#include "run_control.h"

#include "number_reading.h"

namespace numora {

Operations Form_Load(SimulationState& s) {
    s.walkMode = kNoMode;
    s.meetCount = 0;
    return {hide(Control::Picture2), hide(Control::Picture3), disable(Control::Command4), disable(Control::Command5)};
}

Operations Command5_Click(SimulationState& s, float timeOfDay) {
    s.runStartTime = timeOfDay;
    return {playCue(Cue::Pinpon),     enable(Control::Timer1),   enable(Control::Timer2),
            enable(Control::Command4), disable(Control::Command5)};
}

Operations Command4_Click(SimulationState&) {
    return {playCue(Cue::Pinpon),      enable(Control::Command2), enable(Control::Command3), disable(Control::Command4),
            enable(Control::Command6), disable(Control::Timer1),  disable(Control::Timer2)};
}

const std::array<Question, 4>& entryQuestions() {
    static const std::array<Question, 4> questions{{
        {"桃太郎の初期位置のｘ座標を０以上、１０以下の自然数で入力してください．．．", "桃太郎の初期位置の設定", "4"},
        {"桃太郎の初期位置のｙ座標を０以上、１０以下の自然数で入力してください．．．", "桃太郎の初期位置の設定", "4"},
        {"犬の初期位置のｘ座標を０以上、１０以下の自然数で入力してください．．．", "犬の初期位置の設定", "6"},
        {"犬の初期位置のy座標を０以上、１０以下の自然数で入力してください．．．", "犬の初期位置の設定", "4"},
    }};
    return questions;
}

void enterStartingPoints(SimulationState& s, std::int16_t mode, InputBox& input, OperationSink& out) {
    out.apply(playCue(Cue::Pinpon));

    std::int16_t* const fields[4] = {&s.momoStartX, &s.momoStartY, &s.dogStartX, &s.dogStartY};
    for (std::size_t q = 0; q < entryQuestions().size(); ++q) {
        s.entryText = input.ask(entryQuestions()[q]);
        const std::optional<std::int16_t> value = acceptAnswer(s.entryText);
        if (!value) {
            out.apply(enable(Control::Command6));
            return;
        }
        *fields[q] = *value;
    }

    out.apply(placeWalkers(s, mode));
}

Operations placeWalkers(SimulationState& s, std::int16_t mode) {
    s.dogX = s.dogStartX;
    s.dogY = s.dogStartY;
    s.momoX = s.momoStartX;
    s.momoY = s.momoStartY;
    s.walkMode = mode;
    s.meetCount = 0;

    return {
        setText(Control::Label3, s.meetCount),
        show(Control::Picture2),
        show(Control::Picture3),
        moveTo(Control::Picture2, s.dogX, s.dogY),
        moveTo(Control::Picture3, s.momoX, s.momoY),
        setText(Control::Label1, s.dogX, s.dogY),
        setText(Control::Label2, s.momoX, s.momoY),
        disable(Control::Command2),
        disable(Control::Command3),
        disable(Control::Command4),
        enable(Control::Command5),
        disable(Control::Command6),
        clearText(Control::Label4),
    };
}

}  // namespace numora
