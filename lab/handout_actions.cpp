#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

#include <array>
#include <optional>
#include <vector>

#include "charts/charts.h"
#include "checked_file/checked_file.h"
#include "lab/chart_widgets.h"
#include "lab/lab_text.h"
#include "lab/lab_window.h"

namespace numora::lab {

namespace {

// The handout's blocks laid one under the other on a page, from the top.
class HandoutPage {
public:
    HandoutPage(QPainter& painter, QPaintDevice& device)
        : p_(painter), device_(device), width_(device.width()), height_(device.height()) {}

    // The lab's font at points, on this page's device.
    static QFont font(double points, bool bold = false) {
        QFont f(QApplication::font().family());
        f.setPointSizeF(points);
        f.setBold(bold);
        return f;
    }
    double lineOf(const QFont& f) const { return QFontMetricsF(f, &device_).height(); }
    double width() const { return width_; }
    double height() const { return height_; }
    double y() const { return y_; }
    void skip(double by) { y_ += by; }

    // Word-wrapped text across the page, then spaceAfter of its lines.
    void paragraph(const QString& text, const QFont& f, double spaceAfter = 0.5) {
        p_.setFont(f);
        const QRectF box = p_.boundingRect(QRectF(0, y_, width_, height_), Qt::TextWordWrap, text);
        p_.drawText(QRectF(0, y_, width_, box.height()), Qt::TextWordWrap, text);
        y_ += box.height() + spaceAfter * lineOf(f);
    }

    // Rows of a name and two figures, the first row bold, each ruled under.
    void table(const std::vector<std::array<QString, 3>>& rows) {
        const QFontMetricsF fm(font(11), &device_);
        const double rowHeight = fm.height() * 1.5;
        const double nameWidth = width_ * 0.5, valueWidth = width_ * 0.25;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            p_.setFont(font(11, r == 0));
            p_.drawText(QRectF(0, y_, nameWidth, rowHeight), Qt::AlignLeft | Qt::AlignVCenter, rows[r][0]);
            for (int c = 1; c < 3; ++c)
                p_.drawText(QRectF(nameWidth + (c - 1) * valueWidth, y_, valueWidth - fm.averageCharWidth(), rowHeight),
                            Qt::AlignRight | Qt::AlignVCenter, rows[r][static_cast<std::size_t>(c)]);
            y_ += rowHeight;
            p_.drawLine(QPointF(0, y_), QPointF(width_, y_));
        }
        y_ += fm.height() * 0.5;
    }

    QPainter& painter() { return p_; }

private:
    QPainter& p_;
    QPaintDevice& device_;
    double width_, height_;
    double y_ = 0;
};

void answerBlock(HandoutPage& page, const Answer& a, const std::optional<PairedShare>& share) {
    page.paragraph(NumoraLab::tr("The meeting experiment — the answer"), HandoutPage::font(16, true));
    page.paragraph(NumoraLab::tr("Starting points: Momotaro (%1, %2), the dog (%3, %4).")
                       .arg(QString::number(a.momo.x), QString::number(a.momo.y), QString::number(a.dog.x),
                            QString::number(a.dog.y)),
                   HandoutPage::font(11));
    page.paragraph(answerSentence(a), HandoutPage::font(12, true));
    page.table({
        {QString(), modeName(kBothMove), modeName(kOneMoves)},
        {NumoraLab::tr("meetings in one run (expected)"), shown(a.both.meetingsPerRun, 2),
         shown(a.one.meetingsPerRun, 2)},
        {NumoraLab::tr("seconds to the first meeting, walking on past 180 s until they meet"), shown(a.both.expectedSecondsToMeet, 1),
         shown(a.one.expectedSecondsToMeet, 1)},
        {NumoraLab::tr("steps to the first meeting"), shown(a.both.expectedStepsToMeet, 1),
         shown(a.one.expectedStepsToMeet, 1)},
        {NumoraLab::tr("meetings per 1000 steps in the long run"), shown(a.both.meetingsPer1000Steps, 2),
         shown(a.one.meetingsPer1000Steps, 2)},
    });
    const QFont body = HandoutPage::font(11);
    page.paragraph(NumoraLab::tr("Searching together meets %1 times as often per run.").arg(shown(a.ratio(), 2)), body);
    if (share && share->momo == a.momo && share->dog == a.dog)
        page.paragraph(NumoraLab::tr("In %1 % of single runs, waiting met as often or more often (%2 simulated pairs).")
                           .arg(shown(100 * share->oneAsOftenOrMore, 1), QString::number(share->pairs)),
                       body);
}

// Why, under its title, one paragraph a point.
void whyBlock(HandoutPage& page) {
    const QStringList why = whyParagraphs();
    page.paragraph(why.first(), HandoutPage::font(13, true), 0.3);
    for (qsizetype i = 1; i < why.size(); ++i)
        page.paragraph(QStringLiteral("• ") + why[i], HandoutPage::font(11), 0.3);
}

// The class's own runs, only when there are some.
void classBlock(HandoutPage& page, const std::vector<int>& both, const std::vector<int>& one) {
    if (both.empty() && one.empty()) return;
    page.paragraph(NumoraLab::tr("The class's results"), HandoutPage::font(13, true), 0.3);
    page.paragraph(NumoraLab::tr("%1 runs with both moving, mean %2; %3 runs with only the dog moving, mean %4.")
                       .arg(QString::number(both.size()), meanShown(both), QString::number(one.size()), meanShown(one)),
                   HandoutPage::font(11));
}

// The histogram in the rest of the page under how many runs it holds. Before
// any race and without the class's runs there is nothing to draw: the chart
// is left out rather than printed as an empty frame.
void histogramBlock(HandoutPage& page, const charts::HistogramData& figures) {
    const QFont body = HandoutPage::font(11);
    const double room = std::min(page.height() - page.y() - page.lineOf(body), page.width() * 0.75);
    const long long runs = chart::runsHeld(figures);
    if (room <= page.height() / 6 || (runs == 0 && figures.classBoth.empty() && figures.classOne.empty())) return;
    page.paragraph(QString::fromStdString(chart::arg(charts::chartWords().runsHeld, {std::to_string(runs)})), body,
                   0.3);
    const QRectF rest(0, page.y(), page.width(), std::min(page.height() - page.y(), page.width() * 0.75));
    charts::ChartStyle style;
    style.font = HandoutPage::font(10);
    charts::drawHistogram(page.painter(), rest, figures, style);
}

}  // namespace

void LabWindow::paintHandout(QPagedPaintDevice& device) {
    // A4 with margins any printer keeps, text no smaller than 10 points, and
    // nothing told by colour alone.
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter);
    QPainter p(&device);
    if (!p.isActive()) return;
    p.setPen(Qt::black);
    HandoutPage page(p, device);
    const Answer a = currentAnswer();
    answerBlock(page, a, model_.share());
    whyBlock(page);
    const ClassRows& rows = model_.classTable().rows();
    charts::HistogramData figures = histogram_->data();
    figures.expectedBoth = a.both.meetingsPerRun;
    figures.expectedOne = a.one.meetingsPerRun;
    figures.classBoth = countsOf(rows, true);
    figures.classOne = countsOf(rows, false);
    classBlock(page, figures.classBoth, figures.classOne);
    histogramBlock(page, figures);
}

bool LabWindow::writeHandout(const QString& path) {
    if (const auto problem = writeTargetProblem(path)) {
        tellUser(*problem);
        return false;
    }
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(300);
        writer.setTitle(NumoraLab::tr("The meeting experiment — the answer"));
        writer.setCreator(QStringLiteral("numora-lab"));
        paintHandout(writer);
    }
    if (pdf.isEmpty()) {
        tellUser(NumoraLab::tr("%1 could not be written.").arg(path));
        return false;
    }
    if (const auto problem = writeFileWhole(path, pdf)) {
        tellUser(*problem);
        return false;
    }
    return true;
}

void LabWindow::printHandout() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(NumoraLab::tr("Print the handout"));
    if (dialog.exec() == QDialog::Accepted) paintHandout(printer);
}

}  // namespace numora::lab
