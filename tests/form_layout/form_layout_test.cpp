// The layout table as the web build reads it: the JSON parses, and carries
// every control of both windows and every printed line with every field as
// the table has it.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "form_layout/form_layout.h"

using namespace numora;
using namespace numora::layout;

namespace {

// Checks the layout table against the JSON made from it, then checks the table itself. The two
// JSON tests parse layoutJson() and compare it with forms() and problemLines() by position, so
// entry i of a JSON array has to be entry i of the table. The remaining tests read only the C++
// table: the box, colour and size of the printed lines, the uniqueness of names, the containers
// and the stacking order. q() and rgb() turn table values into the Qt types the JSON gives back.
QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// An absent colour becomes JSON null and a present one an array in the order red, green, blue, so
// Rgb{255, 0, 0} equals [255, 0, 0]. A key missing from the JSON reads as undefined, which does
// not equal null, so leaving a colour out fails as well.
QJsonValue rgb(const std::optional<Rgb>& c) {
    if (!c) return QJsonValue::Null;
    return QJsonArray{c->red, c->green, c->blue};
}

// Uses EXPECT rather than ASSERT because a gtest ASSERT returns without a value and cannot stand
// in a function with a result. After a parse error the returned object is empty, and the callers
// then stop at their first ASSERT on an array size.
QJsonObject parsed() {
    const std::string json = layoutJson();
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << " at " << error.offset;
    EXPECT_TRUE(doc.isObject());
    return doc.object();
}

}  // namespace

TEST(LayoutJson, CarriesEveryControlWithEveryField) {
    const QJsonObject root = parsed();
    EXPECT_EQ(root["twipsPerPixel"].toInt(), 15);
    const QJsonArray jsonForms = root["forms"].toArray();
    // The loop takes its bound from the JSON but indexes forms() with it, so a wrong count has to
    // stop the test here.
    ASSERT_EQ(jsonForms.size(), 2);
    for (qsizetype f = 0; f < jsonForms.size(); ++f) {
        const Form& form = *forms()[static_cast<std::size_t>(f)];
        const QJsonObject jf = jsonForms[f].toObject();
        EXPECT_EQ(jf["name"].toString(), q(form.name));
        EXPECT_EQ(jf["caption"].toString(), q(form.caption));
        EXPECT_EQ(jf["clientWidth"].toInt(), form.clientWidth);
        EXPECT_EQ(jf["clientHeight"].toInt(), form.clientHeight);
        EXPECT_EQ(jf["left"].toInt(), form.left);
        EXPECT_EQ(jf["top"].toInt(), form.top);
        EXPECT_EQ(jf["background"], rgb(form.background));
        const QJsonArray controls = jf["controls"].toArray();
        // The two lists are paired by position below; with unequal sizes the comparisons would
        // mean nothing.
        ASSERT_EQ(static_cast<std::size_t>(controls.size()), form.controls.size());
        for (std::size_t i = 0; i < form.controls.size(); ++i) {
            const Control& c = form.controls[i];
            const QJsonObject j = controls[static_cast<qsizetype>(i)].toObject();
            SCOPED_TRACE(std::string(form.name) + "." + std::string(c.name));
            EXPECT_EQ(j["name"].toString(), q(c.name));
            EXPECT_EQ(j["container"].toString(), q(c.container));
            // The first entry names std::pair and fixes the element type; the others convert to
            // it, so a new field needs an int value. The fallback of -999 makes a missing or
            // non-numeric key fail; with the usual fallback of 0 it would pass for a control whose
            // value is 0.
            for (auto [key, value] : {std::pair{"left", c.left},
                                      {"top", c.top},
                                      {"width", c.width},
                                      {"height", c.height},
                                      {"x2", c.x2},
                                      {"y2", c.y2},
                                      {"borderTwips", borderTwips(c.border)},
                                      {"scaleWidth", c.scaleWidth},
                                      {"scaleHeight", c.scaleHeight},
                                      {"intervalMs", c.intervalMs},
                                      {"z", form.z(c)}})
                EXPECT_EQ(j[key].toInt(-999), value) << key;
            EXPECT_EQ(j["caption"].toString(), q(c.caption));
            EXPECT_EQ(j["foreground"], rgb(c.foreground));
            EXPECT_EQ(j["background"], rgb(c.background));
            const QJsonObject font = j["font"].toObject();
            // An empty family in the table has to be an explicit null in the JSON. The next check
            // holds in that case too, since null reads as an empty string.
            EXPECT_EQ(font["family"].isNull(), c.font.family.empty());
            EXPECT_EQ(font["family"].toString(), q(c.font.family));
            EXPECT_EQ(font["pointSize"].toDouble(0), c.font.pointSize);
            EXPECT_EQ(font["bold"].toBool(), c.font.bold);
            EXPECT_EQ(font["stretch"].toInt(), c.font.stretch);
            // A negative index means the control has no place in the tab order and is null in the
            // JSON. The number is compared only from 0 up, because null would read as 0 and never
            // match -1.
            EXPECT_EQ(j["tabIndex"].isNull(), c.tabIndex < 0);
            if (c.tabIndex >= 0) {
                EXPECT_EQ(j["tabIndex"].toInt(), c.tabIndex);
            }
            EXPECT_EQ(j["visible"].toBool(), c.visible);
            EXPECT_EQ(j["image"].toString(), q(c.image));
            // at() throws for a value the map lacks, so a new Kind fails this test until its JSON
            // name is added here. The border map below works the same way.
            const std::map<Kind, QString> kinds{{Kind::Button, "button"}, {Kind::PictureBox, "pictureBox"},
                                                {Kind::Label, "label"},   {Kind::Line, "line"},
                                                {Kind::Timer, "timer"},   {Kind::SoundPlayer, "soundPlayer"}};
            EXPECT_EQ(j["kind"].toString(), kinds.at(c.kind));
            const std::map<Border, QString> borders{
                {Border::NoBorder, "none"}, {Border::FixedSingle, "fixedSingle"}, {Border::Sunken, "sunken"}};
            EXPECT_EQ(j["border"].toString(), borders.at(c.border));
            // Anything but Centre is expected as "left", so a third alignment would need its own
            // case here.
            EXPECT_EQ(j["alignment"].toString(), c.alignment == Alignment::Centre ? "centre" : "left");
        }
    }
    const QJsonObject font = root["defaultFont"].toObject();
    EXPECT_EQ(font["pointSize"].toDouble(), kDefaultPointSize);
    EXPECT_EQ(font["families"].toArray().first().toString(), QStringLiteral("IPAPGothic"));
    // The substitute list has to equal the default families in order as well as in content, since
    // arrays compare element by element.
    EXPECT_EQ(root["substitutes"].toObject()[QStringLiteral("ＭＳ Ｐゴシック")].toArray(), font["families"].toArray());
}

TEST(LayoutJson, CarriesTheTwentyFiveLinesOfTheProblemText) {
    const QJsonArray lines = parsed()["problemText"].toArray();
    const std::vector<PrintedLine> table = problemLines();
    // Both sizes are pinned, so the loop over the table also reaches the whole JSON array.
    ASSERT_EQ(lines.size(), 25);
    ASSERT_EQ(table.size(), 25u);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const QJsonObject j = lines[static_cast<qsizetype>(i)].toObject();
        // Adds the line number counted from 1 to a failure message; index 0 is reported as 1.
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(j["box"].toString(), QString(boxName(table[i].box)));
        EXPECT_EQ(j["text"].toString(), q(table[i].text));
        EXPECT_EQ(j["colour"], rgb(table[i].colour));
        EXPECT_EQ(j["pointSize"].toDouble(0), table[i].pointSize);
    }
}

// The lines as printed: which box, which colour and size each is printed in.
TEST(ProblemLines, EachLineInItsBoxColourAndSize) {
    const std::vector<PrintedLine> lines = problemLines();
    ASSERT_EQ(lines.size(), 25u);
    const Rgb red{255, 0, 0}, blue{0, 0, 255}, black{0, 0, 0};
    for (std::size_t i = 0; i < 25; ++i) {
        SCOPED_TRACE(i + 1);
        // Indexes 0 to 18 are the 19 lines of Picture1 and 19 to 24 the 6 lines of Picture2.
        EXPECT_EQ(lines[i].box, i < 19 ? TextBox::Picture1 : TextBox::Picture2);
        // Each box's first line is empty and printed before any size or colour is set.
        const bool first = i == 0 || i == 19;
        // A size of 0 stands for no size set.
        EXPECT_EQ(lines[i].pointSize, first ? 0 : 12);
        if (first) {
            EXPECT_FALSE(lines[i].colour.has_value());
            EXPECT_TRUE(lines[i].text.empty());
        }
    }
    EXPECT_EQ(lines[1].text, "　　　　　　　第４回日本数学コンクール問題(1993年8月22日)");
    EXPECT_EQ(lines[1].colour, red);
    // This line is empty too but has size 12 like its neighbours, so empty text alone does not
    // mark a box's first line.
    EXPECT_TRUE(lines[2].text.empty());
    EXPECT_EQ(lines[3].text, " 【問題】");
    for (std::size_t i = 3; i < 19; ++i) EXPECT_EQ(lines[i].colour, black) << i + 1;
    EXPECT_EQ(lines[20].text, "【シミュレーションの条件】");
    EXPECT_EQ(lines[20].colour, red);
    for (std::size_t i = 21; i < 25; ++i) EXPECT_EQ(lines[i].colour, blue) << i + 1;
    EXPECT_EQ(lines[24].text, "　　　　めの１目盛りだけ進み、進んだ格子点ごとに方向を判断する。");
}

TEST(FormTable, NamesAreUniqueAndEveryContainerExists) {
    for (const Form* form : forms()) {
        // The form's own name counts as a container, because controls placed directly on the form
        // carry it.
        std::set<std::string_view> names, pictureBoxes{form->name};
        for (const Control& c : form->controls) {
            // insert() reports false in second when the name is already in the set, which is how a
            // duplicate shows.
            EXPECT_TRUE(names.insert(c.name).second) << c.name;
            if (c.kind == Kind::PictureBox) pictureBoxes.insert(c.name);
        }
        // A second pass, so that a control may stand in the table before the picture box that
        // holds it.
        for (const Control& c : form->controls) EXPECT_TRUE(pictureBoxes.count(c.container)) << c.name;
        EXPECT_THROW(form->control("Command9"), std::out_of_range);
    }
    EXPECT_EQ(form1().controls.size(), 26u);
    EXPECT_EQ(form2().controls.size(), 6u);
}

TEST(FormTable, StackingAsCreated) {
    // A greater z lies nearer the viewer and covers a smaller one.
    const Form& f = form1();
    // Momotaro's image covers the dog's; both pass above the marks and axes.
    EXPECT_GT(f.z(f.control("Picture3")), f.z(f.control("Picture2")));
    for (const char* below : {"Label5", "Label11", "Line2", "Line3"})
        EXPECT_LT(f.z(f.control(below)), f.z(f.control("Picture2"))) << below;
    // The buttons cover the rule under them.
    EXPECT_GT(f.z(f.control("Command1")), f.z(f.control("Line1")));
    // Names such as Command1 and Picture2 occur in both forms, so each z is asked of the form that
    // owns the control.
    const Form& g = form2();
    EXPECT_GT(g.z(g.control("Command1")), g.z(g.control("Line1")));
    EXPECT_GT(g.z(g.control("Picture2")), g.z(g.control("Picture1")));
}
