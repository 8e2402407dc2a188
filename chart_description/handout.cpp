#include <algorithm>

#include "chart_description/describe.h"
#include "chart_description/placing.h"

namespace numora::chart {

using namespace detail;

namespace {

// A chart drawn into the page with its top left corner at (x, y).
void embed(Chart& page, const Chart& part, double x, double y) {
    for (Shape s : part.shapes) {
        s.x1 += x;
        s.y1 += y;
        if (s.kind == Shape::Kind::Line) {
            s.x2 += x;
            s.y2 += y;
        }
        page.shapes.push_back(s);
    }
    for (Label l : part.labels) {
        l.box.x += x;
        l.box.y += y;
        page.labels.push_back(std::move(l));
    }
}

// The page written from the top: each piece under the one before, texts
// wrapped to the width, at one body size.
class Flow {
public:
    Flow(Chart& chart, const Frame& frame, double size) : chart_(chart), frame_(frame), m_(size) {}
    const Measures& m() const { return m_; }
    double y() const { return y_; }
    void skip(double lines) { y_ += lines * m_.line; }

    // text wrapped within [x, width), its lines at the body size (times scale).
    void paragraph(const std::string& text, bool bold = false, double x = 0, double scale = 1) {
        if (text.empty()) return;
        const Measures m(m_.size * scale);
        for (const std::string& line : wrapText(text, m.size, frame_.width - x - (bold ? m.size / 8 : 0))) {
            addText(chart_, m.boxAt(line, x, y_, Across::Left, Down::Top, bold), line, m.size, bold, frame_.text,
                    Role::Text);
            y_ += m.line * 1.15;
        }
    }
    // A point of a list: its mark, then its text with a hanging indent.
    void point(const std::string& text) {
        const std::string mark = "・";
        addText(chart_, m_.boxAt(mark, 0, y_, Across::Left, Down::Top), mark, m_.size, false, frame_.text, Role::Text);
        paragraph(text, false, m_.width(mark));
    }
    // Rows of a measure and two figures, the first row bold, each ruled under.
    void table(const std::vector<std::array<std::string, 3>>& rows) {
        const double valueWidth = frame_.width * 0.22, nameWidth = frame_.width - 2 * valueWidth;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const bool bold = r == 0;
            const std::vector<std::string> name = wrapText(rows[r][0], m_.size, nameWidth - m_.gap);
            double rowY = y_;
            for (const std::string& line : name) {
                addText(chart_, m_.boxAt(line, 0, rowY, Across::Left, Down::Top, bold), line, m_.size, bold,
                        frame_.text, Role::Text);
                rowY += m_.line * 1.1;
            }
            for (int c = 1; c < 3; ++c) {
                const std::string& v = rows[r][static_cast<std::size_t>(c)];
                addText(chart_, m_.boxAt(v, nameWidth + c * valueWidth - m_.gap, y_, Across::Right, Down::Top, bold), v,
                        m_.size, bold, frame_.text, bold ? Role::Text : Role::Mark);
            }
            y_ = std::max(rowY, y_ + m_.line * 1.1) + m_.line * 0.15;
            addLine(chart_, 0, y_, frame_.width, y_, kGridGrey, std::max(0.5, m_.line / 24));
            y_ += m_.line * 0.15;
        }
    }
    void chart(const Chart& part) {
        embed(chart_, part, 0, y_);
        y_ += part.height;
    }
    // Ruled lines to write on: at least count, and down to bottom when given.
    void lines(int count, double bottom) {
        for (int i = 0; i < count || y_ + m_.line * 1.9 <= bottom; ++i) {
            y_ += m_.line * 1.9;
            addLine(chart_, 0, y_, frame_.width, y_, kGridGrey, std::max(0.5, m_.line / 20));
        }
    }

private:
    Chart& chart_;
    const Frame& frame_;
    Measures m_;
    double y_ = 0;
};

// The page at one body size, the class's chart classHeight tall; returns
// how far down it reaches.
double layOut(Chart& chart, const HandoutFigures& f, const Frame& frame, const Words& words, double size,
              double classHeight, bool fill = false) {
    Flow flow(chart, frame, size);
    const Measures& m = flow.m();
    // The heading, the class and date at its right, and where the name goes.
    const Measures big(size * 1.4);
    addText(chart, big.boxAt(f.title, 0, 0, Across::Left, Down::Top, true), f.title, big.size, true, frame.text,
            Role::Text);
    addText(chart,
            keptWithin(m.boxAt(f.classAndDate, frame.width, (big.line - m.line) / 2, Across::Right, Down::Top), 0,
                       frame.width),
            f.classAndDate, m.size, false, frame.text, Role::Text);
    flow.skip(big.line / m.line * 1.2);
    const double nameX = frame.width * 0.6;
    addText(chart, m.boxAt(f.nameLabel, nameX, flow.y(), Across::Left, Down::Top), f.nameLabel, m.size, false,
            frame.text, Role::Text);
    addLine(chart, nameX + m.width(f.nameLabel) + m.gap, flow.y() + m.line, frame.width, flow.y() + m.line, frame.text,
            std::max(0.5, m.line / 20));
    flow.paragraph(f.points);
    flow.skip(0.3);

    flow.paragraph(f.barsTitle, true);
    Frame barsFrame = frame;
    barsFrame.fontSize = size;
    barsFrame.height = m.line * 4.2;
    flow.chart(describeBars(f.bars, barsFrame, words));
    flow.paragraph(f.ratio);
    flow.skip(0.2);
    flow.table(f.table);
    flow.skip(0.3);

    flow.paragraph(f.conclusionTitle, true);
    flow.paragraph(f.conclusion);
    flow.paragraph(f.link);
    flow.skip(0.3);

    if (f.classRuns && classHeight > 0) {
        Frame classFrame = frame;
        classFrame.fontSize = size;
        classFrame.height = classHeight;
        flow.chart(describeClassRuns(*f.classRuns, classFrame, words));
        flow.skip(0.3);
    }

    flow.paragraph(f.whyTitle, true);
    for (const std::string& p : f.why) flow.point(p);
    flow.skip(0.2);
    flow.paragraph(f.rulesTitle, true);
    for (const std::string& r : f.rules) flow.point(r);
    flow.skip(0.3);
    flow.paragraph(f.question, true);
    flow.lines(4, fill ? frame.height : 0);
    return flow.y();
}

}  // namespace

Chart describeHandout(const HandoutFigures& f, const Frame& frame, const Words& words) {
    // The largest body size, in steps from the frame's down to 0.7 of it, at
    // which the page holds everything; the class's chart takes what is left,
    // between 16 and 24 lines.
    double size = frame.fontSize, classHeight = 0;
    for (int step = 0; step < 8; ++step, size = frame.fontSize * (1.0 - 0.04 * step)) {
        Chart trial = emptyChart(frame, f.title);
        const double line = lineHeight(size);
        const double without = layOut(trial, f, frame, words, size, 0);
        classHeight = f.classRuns ? std::clamp(frame.height - without - line * 0.6, line * 16, line * 24) : 0;
        if (without + classHeight + line * 0.6 <= frame.height) break;
    }
    Chart chart = emptyChart(frame, f.title);
    layOut(chart, f, frame, words, size, classHeight, true);
    chart.plot = {0, 0, frame.width, frame.height};
    chart.description = f.title + ' ' + f.classAndDate + ' ' + f.points + ' ' + f.conclusion;
    return chart;
}

}  // namespace numora::chart
