/*
 * Holds the problem window's text as data: the story's lines and one flat list of printing steps
 * that wraps them with clearing, sizes and colours. Both lists are built on the first call and
 * handed out by reference, so later calls cost nothing. Their views point at string literals and
 * stay valid for the program's whole run. A size or colour step prints nothing itself but governs
 * the later lines of the same box, so the order of steps carries meaning.
 */
#include "form_layout/problem_text.h"

namespace numora {

const std::array<std::string_view, 15>& storyLines() {
    // Broken by count of characters, also inside a word; the first line of
    // each paragraph is indented one full-width space deeper.
    static const std::array<std::string_view, 15> lines{
        "　　　　 ひどい近眼で、しかも乱視もある教授は、ときどきデートをする",
        "　　　 。前回は待ち合わせの場所がたいへん混雑していて、おまけにあた",
        "　　 　りも暗くなりかけていたので、彼女が教授を見つけるまでにまる１",
        "　　　 時間もかかってしまい、とうとう最後には大げんかになった。あち",
        "　　　 こち探し回るよりも、じっとしていた方がよいと考えた教授は、こ",
        "　　　 こで待っていてと言われた範囲の中のある一か所に、ずっと立ち続",
        "　　　 けていたのだが、彼女にはそれが気に入らなかったのである。",
        " 　　　　彼女に言わせると、二人とも動き回って相手を探せば、もっと早",
        " 　　　く会えるはずで、もしどちらも動かなければ、いつまでも会えない",
        " 　　　ではないか、というのである。一方、教授の方は、山で道に迷った",
        " 　　　ときはむやみに動かずにじっと救助を待て、というのと同じで、数",
        " 　　　学的には自分の方が絶対に正しいと固く信じ込んでいるのだが、彼",
        " 　　　女があまりにも激しく怒るので、今ではさすがに自信がゆらいでき",
        " 　　　た。さて、あなたならどちらの味方をしますか。また、その理由を",
        " 　　　数学の言葉で説明できますか。",
    };
    return lines;
}

const std::vector<PrintStep>& problemScript() {
    using K = PrintStep::Kind;
    // The lambda runs once, when the function is first called; callers then share one vector and
    // may keep references into it.
    static const std::vector<PrintStep> script = [] {
        // The first empty line stands before the size step, so its height follows whatever size
        // the box already has; moving it below would make it a 12-point line.
        std::vector<PrintStep> s{
            {K::Clear, TextBox::Picture1},
            {K::Print, TextBox::Picture1, ""},
            {K::FontSize, TextBox::Picture1, {}, 12},
            {K::Colour, TextBox::Picture1, {}, 0, Ink::Red},
            {K::Print, TextBox::Picture1, "　　　　　　　第４回日本数学コンクール問題(1993年8月22日)"},
            {K::Print, TextBox::Picture1, ""},
            {K::Colour, TextBox::Picture1, {}, 0, Ink::Black},
            {K::Print, TextBox::Picture1, " 【問題】"},
        };
        // The story steps name no size or colour: they print at the 12 points and in the black set
        // just above. With the four lines before them they make 19.
        for (std::string_view line : storyLines()) s.push_back({K::Print, TextBox::Picture1, line});
        // Picture2 gets its own clear, size and colours, as steps apply per box. The closing black
        // step prints nothing; it leaves the box's colour black after the blue rules.
        const std::vector<PrintStep> conditions{
            {K::Clear, TextBox::Picture2},
            {K::Print, TextBox::Picture2, ""},
            {K::FontSize, TextBox::Picture2, {}, 12},
            {K::Colour, TextBox::Picture2, {}, 0, Ink::Red},
            {K::Print, TextBox::Picture2, "【シミュレーションの条件】"},
            {K::Colour, TextBox::Picture2, {}, 0, Ink::Blue},
            {K::Print, TextBox::Picture2, "　　１．桃太郎と犬は、縦、横それぞれ１１本の直線の格子点上を動く。"},
            {K::Print, TextBox::Picture2, "　　２．桃太郎と犬が、各格子点において８つの方向へ進む確率は同じ。"},
            {K::Print, TextBox::Picture2, "　　３．桃太郎と犬は、各格子点において、動き１回につき、縦か横か斜"},
            {K::Print, TextBox::Picture2, "　　　　めの１目盛りだけ進み、進んだ格子点ごとに方向を判断する。"},
            {K::Colour, TextBox::Picture2, {}, 0, Ink::Black},
        };
        s.insert(s.end(), conditions.begin(), conditions.end());
        return s;
    }();
    return script;
}

}  // namespace numora
