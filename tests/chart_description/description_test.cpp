// The charts' description for a table of figures, at the sizes of both
// front-ends: every text whole inside its chart and apart from the others,
// round ticks, white at a ratio of 1, the class's marks exactly when there are
// class rows, and the figures in the words read out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "chart_description/describe.h"
#include "chart_description/svg.h"
#include "class_data/class_counts.h"
#include "engine/answer.h"
#include "engine/exact.h"
#include "engine/meeting_counts.h"
#include "tests/support/chart_figures.h"

namespace numora::chart {
namespace {

// ---- the figures

using figures::bellRace;
using figures::rampMap;

struct Figures {
    const char* name;
    BarsFigures bars;
    HistogramFigures histogram;
    MapFigures map;
};

// The engine's own figures for the lab's first positions, Momotaro at (4, 4)
// and the dog at (6, 4).
Figures defaults() {
    const LatticePoint momo{4, 4}, dog{6, 4};
    const double both = engine::exactMeetingsPerRun(kBothMove, momo, dog),
                 one = engine::exactMeetingsPerRun(kOneMoves, momo, dog);
    HistogramFigures h = bellRace(1200, 1100);
    h.expectedBoth = both;
    h.expectedOne = one;
    return {"defaults", {both, one}, h, rampMap(momo, dog, 0.9, 1.6)};
}

Figures corner() {
    HistogramFigures h = bellRace(300, 280);
    h.expectedBoth = 3.1;
    h.expectedOne = 1.2;
    return {"corner", {3.1, 1.2}, h, rampMap({0, 0}, {10, 10}, 0.3, 0.95)};
}

// Both modes alike: a ratio of 1 everywhere, equal steps, marks on one spot.
Figures tie() {
    HistogramFigures h = bellRace(500, 500);
    h.expectedBoth = h.expectedOne = 7.5;
    MapFigures m = rampMap({5, 5}, {5, 6}, 1, 1);
    for (engine::MapCell& c : m.cells) c.stepsBoth = c.stepsOne = 43;
    return {"tie", {7.5, 7.5}, h, m};
}

Figures sixDigits() {
    return {"six_digits", {9.44, 6.14}, bellRace(474313, 401000), rampMap({4, 4}, {6, 4}, 0.45, 2.3)};
}

Figures withClass() {
    Figures f = sixDigits();
    f.name = "class_rows";
    f.histogram.classBoth = {11, 12, 12, 10, 11, 12, 13, 9, 8};
    f.histogram.classOne = {11, 11, 12, 10, 4, 5};
    f.histogram.expectedBoth = 11.96;  // close to the class mean: labels in rows
    f.histogram.expectedOne = 11.2;
    return f;
}

Figures nothingYet() { return {"nothing_yet", {}, {}, rampMap({4, 4}, {6, 4}, 1, 1)}; }

const std::function<Figures()> kFigures[] = {defaults, corner, tie, sixDigits, withClass, nothingYet};

// The lab's panels (from a small window to presentation mode at 1920 × 1080),
// the page's charts on a wide screen and on a phone, the handout and the plot.
const Frame kFrames[] = {
    {480, 300, 13}, {560, 280, 14}, {760, 700, 20}, {1280, 720, 22}, {900, 520, 28},
    {600, 440, 16}, {358, 360, 13}, {680, 500, 12}, {740, 820, 20},
};

std::vector<Chart> chartsOf(const Figures& f, const Frame& frame) {
    return {describeBars(f.bars, frame), describeHistogram(f.histogram, frame), describeMap(f.map, frame)};
}

class Described : public testing::TestWithParam<std::function<Figures()>> {};

TEST_P(Described, EveryTextWholeInsideAndApart) {
    const Figures f = GetParam()();
    for (const Frame& frame : kFrames)
        for (const Chart& chart : chartsOf(f, frame)) {
            SCOPED_TRACE(testing::Message() << chart.name << " at " << frame.width << "×" << frame.height);
            const Box whole{0, 0, chart.width, chart.height};
            EXPECT_TRUE(chart.plot.within(whole));
            EXPECT_GT(chart.plot.width, 0);
            for (std::size_t i = 0; i < chart.labels.size(); ++i) {
                const Label& a = chart.labels[i];
                EXPECT_TRUE(a.box.within(whole)) << a.text << " at " << a.box.x << "," << a.box.y;
                EXPECT_GE(a.box.width + 0.01, textWidth(a.text, a.size)) << a.text;
                for (std::size_t j = i + 1; j < chart.labels.size(); ++j) {
                    const Label& b = chart.labels[j];
                    EXPECT_FALSE(a.box.overlaps(b.box)) << a.text << " over " << b.text;
                }
            }
            EXPECT_FALSE(chart.description.empty());
        }
}

// A number as an axis writes it, its thousands separated by commas.
std::string withoutSeparators(const std::string& text) {
    std::string digits;
    for (const char c : text)
        if (c != ',') digits += c;
    return digits;
}

// The numbers written on one axis, picked by where their boxes lie.
std::vector<double> numbersOf(const Chart& c, const std::function<bool(const Label&)>& take) {
    std::vector<double> out;
    for (const Label& l : c.labels)
        if (l.role == Role::Tick && take(l) && !l.text.empty() && std::isdigit(static_cast<unsigned char>(l.text[0])))
            out.push_back(std::stod(withoutSeparators(l.text)));
    std::sort(out.begin(), out.end());
    return out;
}

void expectRoundSteps(const std::vector<double>& values) {
    ASSERT_GE(values.size(), 2u);
    const double step = values[1] - values[0];
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    EXPECT_TRUE(std::abs(mantissa - 1) < 1e-6 || std::abs(mantissa - 2) < 1e-6 || std::abs(mantissa - 5) < 1e-6)
        << step;
    for (std::size_t i = 1; i < values.size(); ++i) EXPECT_NEAR(values[i] - values[i - 1], step, step * 1e-6);
}

TEST_P(Described, HistogramAxesAreRoundAndHoldEveryBar) {
    const Figures f = GetParam()();
    for (const Frame& frame : kFrames) {
        SCOPED_TRACE(testing::Message() << frame.width << "×" << frame.height);
        const Chart h = describeHistogram(f.histogram, frame);
        const std::vector<double> counts = numbersOf(h, [&](const Label& l) { return l.box.right() <= h.plot.x; });
        expectRoundSteps(counts);
        long long highest = 0;
        for (long long n : f.histogram.runsBoth) highest = std::max(highest, n);
        for (long long n : f.histogram.runsOne) highest = std::max(highest, n);
        EXPECT_EQ(counts.front(), 0);
        EXPECT_GE(counts.back(), static_cast<double>(highest));  // written whole: 500000, never 0000
        const std::vector<double> meetings =
            numbersOf(h, [&](const Label& l) { return l.box.y >= h.plot.bottom() - 0.5; });
        expectRoundSteps(meetings);
        // The count axis reaches 10 and every expected value.
        EXPECT_GE(meetings.back(), 10);
        EXPECT_GE(meetings.back(), std::ceil(f.histogram.expectedBoth.value_or(0)));
    }
}

// A long race's counts on the axis read as the counts beside the chart do,
// with a comma between thousands ("150,000", not "150000").
TEST(Histogram, WritesItsCountsWithThousandsSeparated) {
    const Chart h = describeHistogram(figures::bellRace(300000, 280000), {760, 700, 20});
    int large = 0;
    for (const Label& l : h.labels) {
        if (l.role != Role::Tick || l.text.find_first_not_of("0123456789,") != std::string::npos) continue;
        const std::string digits = withoutSeparators(l.text);
        if (digits.size() < 4) continue;
        ++large;
        EXPECT_EQ(l.text, engine::withSeparators(std::stoll(digits)));
    }
    EXPECT_GT(large, 2) << "the axis has counts in the thousands";
}

TEST_P(Described, ClassMarksExactlyWithClassRows) {
    const Figures f = GetParam()();
    const bool hasClass = !f.histogram.classBoth.empty() || !f.histogram.classOne.empty();
    const Chart h = describeHistogram(f.histogram, {760, 700, 20});
    const auto marked = [&](const std::string& word) {
        return std::any_of(h.labels.begin(), h.labels.end(),
                           [&](const Label& l) { return l.text.rfind(word, 0) == 0 && l.role == Role::Mark; });
    };
    EXPECT_EQ(marked("class mean"), hasClass);
    EXPECT_EQ(marked("expected"), f.histogram.expectedBoth.has_value());
    std::size_t dots = 0;
    for (const Shape& s : h.shapes)
        if (s.kind == Shape::Kind::Circle && s.fill && *s.fill != kBlack) ++dots;
    // One dot a class run, and one at the top of each mean's line.
    const std::size_t means = (f.histogram.classBoth.empty() ? 0 : 1) + (f.histogram.classOne.empty() ? 0 : 1);
    EXPECT_EQ(dots, f.histogram.classBoth.size() + f.histogram.classOne.size() + means);
    if (hasClass) {
        const std::optional<double> mean = classMean(f.histogram.classBoth);
        EXPECT_NE(h.description.find(fixed(*mean, 2)), std::string::npos) << h.description;
    }
}

// The colour bar's scale always holds 1, and its label; a cell whose ratio is
// 1 is white, one above it blue-ish, one below it orange-ish.
TEST_P(Described, MapShadeIsWhiteAtOneOnAScaleHoldingOne) {
    const Figures f = GetParam()();
    const Chart m = describeMap(f.map, {600, 440, 16});
    const std::vector<double> scale = numbersOf(m, [&](const Label& l) { return l.box.x > m.plot.right(); });
    ASSERT_FALSE(scale.empty());
    EXPECT_LE(scale.front(), 1.0);
    EXPECT_GE(scale.back(), 1.0);
    EXPECT_TRUE(std::any_of(m.labels.begin(), m.labels.end(), [](const Label& l) { return l.text == "1 (equal)"; }));
    // The cells are the first 121 rectangles, in reading order.
    ASSERT_GE(m.shapes.size(), 121u);
    for (int i = 0; i < 121; ++i) {
        const engine::MapCell& c = f.map.cells[static_cast<std::size_t>(i)];
        const Rgb shade = *m.shapes[static_cast<std::size_t>(i)].fill;
        const double r = c.both / c.one;
        SCOPED_TRACE(testing::Message() << "cell " << i << " ratio " << r);
        if (std::abs(r - 1) < 1e-12) {
            EXPECT_EQ(shade, kWhite);
        } else if (r > 1.05) {
            EXPECT_GT(shade.b, shade.r);
        } else if (r < 0.95) {
            EXPECT_GT(shade.r, shade.b);
        }
    }
}

TEST_P(Described, MapLettersAreReadableAndTheDogIsFoundWhereDrawn) {
    const Figures f = GetParam()();
    for (const Frame& frame : kFrames) {
        const Chart m = describeMap(f.map, frame);
        SCOPED_TRACE(testing::Message() << frame.width << "×" << frame.height);
        std::size_t letters = 0;
        const double cell = m.plot.width / 11;
        for (const Label& l : m.labels)
            if (l.role == Role::Letter) {
                ++letters;
                EXPECT_GE(l.size, std::min(frame.fontSize, kSmallestLetter)) << l.text;
                EXPECT_LE(l.box.width, cell);
                // Found back in the cell it stands in.
                const auto at = mapPointAt(m, l.box.centreX(), l.box.centreY());
                ASSERT_TRUE(at.has_value());
                EXPECT_EQ(l.text == "M", *at == f.map.momo);
            }
        EXPECT_EQ(letters, 121u);
        EXPECT_EQ(mapPointAt(m, m.plot.x - 1, m.plot.y), std::nullopt);
        EXPECT_EQ(mapPointAt(m, m.plot.right() - 0.5, m.plot.bottom() - 0.5), (LatticePoint{10, 10}));
    }
}

// The lab's panels in presentation mode at 1280 × 720 and 1920 × 1080: wide
// and flat. The histogram's plot keeps half its panel's height, the map's
// letters are of the body size.
TEST_P(Described, FlatPanelsKeepTheirPlotsAndLettersLarge) {
    const Figures f = GetParam()();
    for (const Frame& frame : {Frame{760, 257, 18}, Frame{1150, 415, 27}}) {
        SCOPED_TRACE(testing::Message() << frame.width << "×" << frame.height);
        EXPECT_GE(describeHistogram(f.histogram, frame).plot.height, frame.height / 2);
    }
    for (const Frame& frame : {Frame{740, 300, 18}, Frame{1100, 480, 27}}) {
        SCOPED_TRACE(testing::Message() << frame.width << "×" << frame.height);
        for (const Label& l : describeMap(f.map, frame).labels) EXPECT_GE(l.size, frame.fontSize) << l.text;
    }
}

TEST_P(Described, BarsCarryTheirFiguresAndKeepTheirScaleWhenThereIsRoom) {
    const Figures f = GetParam()();
    for (const Frame& frame : kFrames) {
        const Chart b = describeBars(f.bars, frame);
        std::size_t ticks = 0;
        for (const Label& l : b.labels) ticks += l.role == Role::Tick;
        // Four lines of body text hold two bars and their scale.
        if (frame.height >= 4 * lineHeight(frame.fontSize)) {
            EXPECT_GE(ticks, 2u);
        }
        if (f.bars.both) {
            EXPECT_NE(b.description.find(fixed(*f.bars.both, 2)), std::string::npos);
            EXPECT_TRUE(std::any_of(b.labels.begin(), b.labels.end(),
                                    [&](const Label& l) { return l.text == fixed(*f.bars.both, 2); }));
        } else {
            EXPECT_NE(b.description.find("still being computed"), std::string::npos);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Figures, Described, testing::ValuesIn(kFigures),
                         [](const auto& test_info) { return std::string(test_info.param().name); });

// ---- measuring and words

struct WidthCase {
    const char* text;
    double size, width;
};
// IPA P Gothic's advances (2048 units an em): digits 1290, a blank 553, kana
// and kanji of their own widths.
const WidthCase kWidths[] = {
    {"0", 2048, 1290}, {"500000", 20, 20 * 6 * 1290 / 2048.0},      {" ", 2048, 553}, {"", 16, 0},
    {"一", 16, 16},    {"1 (equal)", 2048, 1290 + 553 + 682 + 682},  // without the letters' own advances
};

TEST(Measure, AdvancesOfIpaPGothic) {
    for (const WidthCase& c : kWidths) {
        SCOPED_TRACE(c.text);
        if (std::string(c.text) == "1 (equal)") {
            EXPECT_GT(textWidth(c.text, c.size), c.width);
            continue;
        }
        EXPECT_NEAR(textWidth(c.text, c.size), c.width, 1e-9);
    }
    EXPECT_LT(textWidth("あ", 16), 16);  // kana are narrower than an em in the proportional face
    EXPECT_EQ(lineHeight(2048), 2048);
}

TEST(Measure, WrapsAtSpacesAndBetweenJapaneseCharacters) {
    const std::vector<std::string> english = wrapText("one two three four", 16, textWidth("three four", 16) + 1);
    EXPECT_EQ(english, (std::vector<std::string>{"one two", "three four"}));
    // Between phrases where a phrase ends on the line.
    EXPECT_EQ(wrapText("ああ、いいいい", 16, textWidth("ああ、いい", 16) + 1),
              (std::vector<std::string>{"ああ、", "いいいい"}));
}

// Where no line may break: inside a number with its counter, before a closing
// mark, after an opening one.
bool breaksBadly(const std::string& end, const std::string& start) {
    static const std::vector<std::pair<std::string, std::string>> kNever{
        {"２", "人"}, {"１", "人"}, {"2", "人"}, {"1", "人"}, {"1", "回"}, {"1 ", "回"}, {"「", ""},
        {"（", ""},   {"", "」"},   {"", "、"},  {"", "。"},  {"", "）"},  {"", "ー"}};
    const auto endsWith = [](const std::string& s, const std::string& t) {
        return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
    };
    for (const auto& [before, after] : kNever)
        if (endsWith(end, before) && start.rfind(after, 0) == 0) return true;
    return false;
}

TEST(Measure, WrapsNeverInsideAWordOfJapanese) {
    const char* const kTexts[] = {
        "文字：少ない歩数で会える方。「探」は「２人が動くとき」、「待」は「１人が動くとき」（桃太郎は待つ）、"
        "「＝」は同じ。「桃」は桃太郎の位置",
        "探は２人が動くとき、待は１人が動くとき",
        "2人が動くとき÷1人が動くとき",
        "実験 1 回で会う回数の比",
    };
    for (const char* text : kTexts)
        for (double ems = 2.5; ems <= 30; ems += 0.25) {
            SCOPED_TRACE(std::string(text) + " at " + std::to_string(ems) + " em");
            const std::vector<std::string> lines = wrapText(text, 16, 16 * ems);
            std::string joined;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                joined += lines[i];
                if (i + 1 < lines.size()) {
                    EXPECT_FALSE(breaksBadly(lines[i], lines[i + 1])) << lines[i] << " / " << lines[i + 1];
                }
            }
            // Every character kept, the blanks at a break left out.
            const auto unblanked = [](std::string t) {
                std::erase(t, ' ');
                return t;
            };
            EXPECT_EQ(unblanked(joined), unblanked(text));
            for (const std::string& l : lines) EXPECT_LE(textWidth(l, 16), 16 * std::max(ems, 4.0)) << l;
        }
}

TEST(Words, ArgumentsFillOnce) {
    EXPECT_EQ(arg("%1 ÷ %2", {"a%2", "b"}), "a%2 ÷ b");
    EXPECT_EQ(arg("100%", {}), "100%");
    EXPECT_EQ(fixed(-0.001, 2), "0.00");
    EXPECT_EQ(fixed(11.957, 2), "11.96");
}

// ---- the SVG the page shows

TEST(Svg, HoldsEveryTextEscapedAtItsMeasuredWidth) {
    Words words;
    words.both = "A & <B>";
    const Chart c = describeBars({9.44, 6.14}, {480, 300, 16}, words);
    const std::string svg = toSvg(c);
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    EXPECT_NE(svg.find("A &amp; &lt;B&gt;"), std::string::npos);
    EXPECT_EQ(svg.find("<B>"), std::string::npos);
    std::size_t texts = 0;
    for (std::size_t at = svg.find("<text"); at != std::string::npos; at = svg.find("<text", at + 1)) ++texts;
    EXPECT_EQ(texts, c.labels.size());
    EXPECT_NE(svg.find("9.44"), std::string::npos);
    EXPECT_NE(svg.find("<desc>"), std::string::npos);
}

// The class's runs against the theory, for a table of classes at every
// frame: every text whole, inside and apart; the relative frequencies on a
// scale that never passes 1; each mode's n in its title; the pairs' line
// exactly when there are pairs.
TEST(ClassRunsChart, TextsInsideApartAndTheClassCounted) {
    const std::vector<double> theory = engine::exactMeetingCounts(kBothMove, {4, 4}, {6, 4});
    const std::vector<double> theoryOne = engine::exactMeetingCounts(kOneMoves, {4, 4}, {6, 4});
    engine::ClassRows thirty, twoHundred;
    for (int i = 0; i < 30; ++i) thirty.push_back({6 + i % 8, i == 4 ? std::nullopt : std::optional(3 + i % 7)});
    for (int i = 0; i < 200; ++i) twoHundred.push_back({5 + i % 10, 2 + i % 9});
    const std::pair<const char*, engine::ClassRows> classes[] = {
        {"none", {}}, {"one run", {{9, std::nullopt}}}, {"thirty", thirty}, {"two hundred", twoHundred}};
    for (const auto& [name, rows] : classes)
        for (const Frame& frame : kFrames) {
            SCOPED_TRACE(testing::Message() << name << " at " << frame.width << "×" << frame.height);
            ClassRunsFigures f{theory, theoryOne, true, 9.44, 6.14, engine::classCounts(rows), 0.273};
            const Chart c = describeClassRuns(f, frame);
            const Box whole{0, 0, c.width, c.height};
            EXPECT_TRUE(c.plot.within(whole));
            for (std::size_t i = 0; i < c.labels.size(); ++i) {
                const Label& a = c.labels[i];
                EXPECT_TRUE(a.box.within(whole)) << a.text << " at " << a.box.x << "," << a.box.y;
                for (std::size_t j = i + 1; j < c.labels.size(); ++j)
                    EXPECT_FALSE(a.box.overlaps(c.labels[j].box)) << a.text << " over " << c.labels[j].text;
                if (a.role == Role::Tick && a.text.find('.') != std::string::npos) {
                    EXPECT_LE(std::stod(a.text), 1.0);
                }
            }
            const engine::ClassCounts& r = f.theClass;
            const bool pairsSaid = c.description.find("pairs:") != std::string::npos;
            EXPECT_EQ(pairsSaid, r.pairs > 0);
            if (r.both.runs > 0) {
                EXPECT_NE(c.description.find(std::to_string(r.both.runs) + " runs of the class"), std::string::npos)
                    << c.description;
            }
        }
}

// The handout: on its page whatever the class, texts apart, the class's chart
// only with the class's runs.
TEST(Handout, OnItsPageWithTheClassOnlyWhenThereAreRuns) {
    HandoutFigures f;
    f.title = "The meeting experiment";
    f.classAndDate = "Class ____ 1/14";
    f.nameLabel = "Name";
    f.points = "Starting points: Momotaro (4, 4), the dog (6, 4).";
    f.bars = {9.44, 6.14};
    f.barsTitle = "The answer";
    f.ratio = "Searching together meets 1.54 times as often per run.";
    f.table = {{"", "both move", "only the dog"}, {"seconds to the first meeting", "19.5", "30.2"}};
    f.conclusionTitle = "The conclusion";
    f.conclusion = std::string(600, 'a').replace(0, 600, 100, ' ').insert(0, "By the clock ") + "sooner.";
    f.link = "5.14 × 1,800 ÷ 1000 ≈ 9.3";
    f.whyTitle = "Why";
    f.why = {"One run: more often.", "Per step: fewer.", "A few runs: the opposite."};
    f.rulesTitle = "The rules";
    f.rules = {"0.2 s a step.", "The dog first."};
    f.question = "Whose side do you take, and why?";
    for (const bool withClass : {false, true}) {
        SCOPED_TRACE(withClass ? "with the class" : "without");
        if (withClass)
            f.classRuns = ClassRunsFigures{engine::exactMeetingCounts(kBothMove, {4, 4}, {6, 4}),
                                           engine::exactMeetingCounts(kOneMoves, {4, 4}, {6, 4}),
                                           true,
                                           9.44,
                                           6.14,
                                           engine::classCounts({{8, 5}, {11, 7}}),
                                           0.273};
        const Frame page{680, 1009, 13.3};
        const Chart c = describeHandout(f, page);
        const Box whole{0, 0, c.width, c.height};
        bool relative = false, question = false;
        for (std::size_t i = 0; i < c.labels.size(); ++i) {
            const Label& a = c.labels[i];
            EXPECT_TRUE(a.box.within(whole)) << a.text << " at " << a.box.x << "," << a.box.y;
            for (std::size_t j = i + 1; j < c.labels.size(); ++j)
                EXPECT_FALSE(a.box.overlaps(c.labels[j].box)) << a.text << " over " << c.labels[j].text;
            relative = relative || a.text.find("relative frequency") != std::string::npos;
            question = question || a.text == f.question;
        }
        EXPECT_EQ(relative, withClass);
        EXPECT_TRUE(question);
    }
}

}  // namespace
}  // namespace numora::chart
