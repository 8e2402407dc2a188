/*
 * Turns the window's current answer and the class's runs into a one-page handout, as a PDF file or
 * on paper. handoutFigures gathers the words and numbers, and paintHandout lays them out for the
 * device it is given and draws them, so the file and the print come from the same drawing.
 * writeHandout paints into memory first and then writes the bytes to the path, telling the user of
 * a failure; printHandout paints on the printer set up in the print dialog.
 */
#include <QApplication>
#include <QBuffer>
#include <QDate>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

#include <array>
#include <optional>
#include <vector>

#include "charts/charts.h"
#include "class_data/class_run.h"
#include "checked_file/checked_file.h"
#include "lab/chart_widgets.h"
#include "lab/lab_text.h"
#include "lab/lab_window.h"

namespace numora::lab {

namespace {

// The class and its day as the handout heads them, a line to write on for
// what is not known.
QString classAndDate(const engine::HandoutClass& c) {
    // Name and date are blanked separately, a month of 0 standing for no date: no name with month
    // 5 and day 12 gives the blank, then 5/12.
    const QString blank = QStringLiteral("＿＿＿＿");
    // Both texts go into one arg call, which fills the places in a single pass: a class name that
    // itself contains %2 is not taken for a place to fill.
    return NumoraLab::tr("Class %1   %2")
        .arg(c.name.empty() ? blank : QString::fromStdString(c.name),
             c.month == 0 ? blank : NumoraLab::tr("%1/%2", "the handout's date: month/day").arg(c.month).arg(c.day));
}

}  // namespace

chart::HandoutFigures LabWindow::handoutFigures() const {
    // Taken once, so that the bars, the table and the sentences on the page speak of the same two
    // starting points.
    const Answer a = currentAnswer();
    chart::HandoutFigures f;
    const auto s = [](const QString& t) { return t.toStdString(); };
    f.title = s(NumoraLab::tr("The meeting experiment — the answer"));
    f.classAndDate = s(classAndDate(engine::handoutClass(classInfo(), s(QDate::currentDate().toString(Qt::ISODate)))));
    f.nameLabel = s(NumoraLab::tr("Name"));
    f.points = s(NumoraLab::tr("Starting points: Momotaro (%1, %2), the dog (%3, %4).")
                     .arg(QString::number(a.momo.x), QString::number(a.momo.y), QString::number(a.dog.x),
                          QString::number(a.dog.y)));
    // Both moving comes first, then one moving, the same order as the columns of the table below.
    f.bars = {a.both.meetingsPerRun, a.one.meetingsPerRun};
    f.barsTitle = s(NumoraLab::tr("The answer: expected meetings in one 180-second run"));
    f.ratio = s(NumoraLab::tr("Searching together meets %1 times as often per run.").arg(shown(a.ratio(), 2)));
    // The first row is the heading, its corner empty; each row after it is a label and the two
    // modes' values.
    f.table = {
        {std::string(), s(modeName(kBothMove)), s(modeName(kOneMoves))},
        {s(NumoraLab::tr("seconds to the first meeting, walking on past 180 s until they meet")),
         s(shown(a.both.expectedSecondsToMeet, 1)), s(shown(a.one.expectedSecondsToMeet, 1))},
        {s(NumoraLab::tr("steps to the first meeting")), s(shown(a.both.expectedStepsToMeet, 1)),
         s(shown(a.one.expectedStepsToMeet, 1))},
        {s(NumoraLab::tr("meetings per 1000 steps in the long run")), s(shown(a.both.meetingsPer1000Steps, 2)),
         s(shown(a.one.meetingsPer1000Steps, 2))},
    };
    f.conclusionTitle = s(NumoraLab::tr("The conclusion"));
    f.conclusion = s(answerSentence(a));
    f.link = s(perStepLink(a));
    // The class's runs against the theory only when there are some: no empty chart.
    // The runs the class's figures count, flagged ones left out unless
    // counted on purpose.
    const engine::ClassFigures counted = model_.runsFigures();
    // While the window shows a row per run, the counts come from those runs; otherwise from the
    // rows of the typed table that count.
    const engine::ClassCounts runs = showsRuns()
                                         ? engine::ClassCounts{engine::modeCounts(counted.both.counts),
                                                               engine::modeCounts(counted.one.counts), 0, std::nullopt}
                                         : engine::classCounts(model_.classTable().countedRows());
    if (runs.both.runs > 0 || runs.one.runs > 0) {
        const std::optional<PairedShare>& share = model_.share();
        // The share kept by the model may belong to points chosen earlier, so its exact counts are
        // used only when both points match; otherwise they are worked out here, before the page is
        // drawn.
        const engine::ExactCounts exact =
            share && share->momo == a.momo && share->dog == a.dog ? share->exact : engine::exactCounts(a.momo, a.dog);
        f.classRuns = chart::ClassRunsFigures{
            exact.both, exact.one, true, a.both.meetingsPerRun, a.one.meetingsPerRun, runs, exact.oneAsOftenOrMore};
    }
    // The first paragraph is the heading and the rest the body, so the list must hold at least
    // one; the rules below are split in the same way.
    const QStringList why = whyParagraphs();
    f.whyTitle = s(why.first());
    for (qsizetype i = 1; i < why.size(); ++i) f.why.push_back(s(why[i]));
    const QStringList rules = rulesParagraphs();
    f.rulesTitle = s(rules.first());
    for (qsizetype i = 1; i < rules.size(); ++i) f.rules.push_back(s(rules[i]));
    f.question = s(NumoraLab::tr("Whose side do you take, and why?"));
    return f;
}

void LabWindow::paintHandout(QPagedPaintDevice& device) {
    // A4 with margins any printer keeps, text of 10 points (9 at the least).
    device.setPageSize(QPageSize(QPageSize::A4));
    // The page is set before the painter begins, so that the width and height read below are those
    // of this page inside its margins.
    device.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    QPainter p(&device);
    // The painter is not active when the device could not be started; nothing is drawn then.
    if (!p.isActive()) return;
    chart::Frame frame;
    frame.width = device.width();
    frame.height = device.height();
    // Points to device dots, 72 points to the inch: at the 300 dots per inch of the PDF, 10 * 300
    // / 72 = 41.67, rounded to 42.
    frame.fontSize = std::round(10.0 * device.logicalDpiY() / 72.0);
    const chart::Chart page = chart::describeHandout(handoutFigures(), frame, charts::chartWords());
    charts::paintChart(p, page, {0, 0});
}

bool LabWindow::writeHandout(const QString& path) {
    // Asked before anything is drawn, so that a path that cannot be written is told at once.
    if (const auto problem = writeTargetProblem(path)) {
        tellUser(*problem);
        return false;
    }
    QByteArray pdf;
    {
        // The painter ends inside paintHandout, which completes the PDF, and the writer and its
        // buffer are gone at the end of this block, before the bytes are used.
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(300);
        writer.setTitle(NumoraLab::tr("The meeting experiment — the answer"));
        writer.setCreator(QStringLiteral("numora-lab"));
        paintHandout(writer);
    }
    // No bytes means that the painting never began.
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
    // paintHandout asks for A4 and its margins after the dialog has closed, so they come after the
    // paper chosen there. Cancelling prints nothing.
    if (dialog.exec() == QDialog::Accepted) paintHandout(printer);
}

}  // namespace numora::lab
