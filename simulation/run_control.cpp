/*
 * Supplies the entry prompts, whose positions must match the fields array in enterStartingPoints,
 * since answer q is stored through pointer q.
 */
#include "simulation/run_control.h"

namespace numora {

const std::array<Question, 4>& entryQuestions() {
    static const std::array<Question, 4> questions{{
        {"桃太郎の初期位置のｘ座標を０以上、１０以下の自然数で入力してください．．．", "桃太郎の初期位置の設定", "4"},
        {"桃太郎の初期位置のｙ座標を０以上、１０以下の自然数で入力してください．．．", "桃太郎の初期位置の設定", "4"},
        {"犬の初期位置のｘ座標を０以上、１０以下の自然数で入力してください．．．", "犬の初期位置の設定", "6"},
        {"犬の初期位置のy座標を０以上、１０以下の自然数で入力してください．．．", "犬の初期位置の設定", "4"},
    }};
    return questions;
}

}  // namespace numora
