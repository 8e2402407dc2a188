// Every chart of the answer, drawn the same way wherever it appears: in
// numora-stats --plot, in the lab's window for the projector and in its
// handout. The charts are described once in plain C++ (chart_description/),
// from the figures and for the rectangle given; these functions hand the
// description the words in the reader's language and paint it into any
// painter (screen, image or PDF), and return where its texts went. Needs a
// QGuiApplication (fonts); no widgets.
#pragma once

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <array>
#include <optional>
#include <vector>

#include "chart_description/describe.h"
#include "simulation/state.h"
#include "engine/report.h"

namespace numora::charts {

// The words of the charts: English here, Japanese from numora-charts_ja.ts.
class NumoraCharts {
    Q_DECLARE_TR_FUNCTIONS(NumoraCharts)
};

// The colours of the two modes wherever they are drawn.
inline const QColor kBoth(chart::kBoth.r, chart::kBoth.g, chart::kBoth.b);  // both move (２人が動くとき)
inline const QColor kOne(chart::kOne.r, chart::kOne.g,
                         chart::kOne.b);  // only the dog moves, Momotaro waits (１人が動くとき)

// The modes' names as the experiment's own buttons give them.
QString bothName();
QString oneName();
// Every word of the charts, in the language of the installed translation.
chart::Words chartWords();

// The description painted with its top left corner at origin, its texts in
// IPA P Gothic at the sizes described.
void paintChart(QPainter& painter, const chart::Chart& chart, QPointF origin);
// The font the charts' texts are set in, at pixels (rounded to whole pixels).
QFont chartFont(double pixels, bool bold = false);

struct ChartStyle {
    QFont font;  // its size is the texts' size; the family is always IPA P Gothic
    QColor text = Qt::black;
    QColor background = Qt::white;  // what the chart is drawn on (it fills nothing)
};

// Where a drawing put things, in the painter's coordinates: for tests, for
// clicks on the map and for whoever draws next to it. Every box is the text's
// measured extent on the painter's device.
struct PlacedText {
    QRectF box;
    QString text;
};
struct ChartLayout {
    QRectF plot;                         // the data area: the bars' span, the histogram's axes box, the map's grid
    std::vector<PlacedText> tickLabels;  // every tick label of every axis (and of the colour bar), in axis order
    std::vector<PlacedText> markLabels;  // expected values, class means, the bars' values
    std::vector<PlacedText> texts;       // titles and legend entries
};

// ---- The answer: expected meetings per run as two bars.
using BarsData = chart::BarsFigures;
// The frame for a rectangle and a style on this painter's device.
chart::Frame frameOf(QPainter& painter, const QRectF& rect, const ChartStyle& style);

ChartLayout drawBars(QPainter& painter, const QRectF& rect, const BarsData& data, const ChartStyle& style);
// For assistive technology: the two figures and their ratio in words.
QString describeBars(const BarsData& data);

// ---- Meetings in one run: the simulated runs of both modes as bars (度数),
// the expected values, and the class's own counts with their mean.
using HistogramData = chart::HistogramFigures;
ChartLayout drawHistogram(QPainter& painter, const QRectF& rect, const HistogramData& data, const ChartStyle& style);
QString describeHistogram(const HistogramData& data);

// ---- The class's runs against the theory, in relative frequency.
using ClassRunsData = chart::ClassRunsFigures;
ChartLayout drawClassRuns(QPainter& painter, const QRectF& rect, const ClassRunsData& data, const ChartStyle& style);
QString describeClassRuns(const ClassRunsData& data);

// ---- Every start of the dog for Momotaro's place, shaded by the ratio of
// meetings per run, lettered with the mode that is faster per walker step,
// the chosen start outlined, with a colour bar whose scale holds 1 (equal).
using MapData = chart::MapFigures;
ChartLayout drawMap(QPainter& painter, const QRectF& rect, const MapData& data, const ChartStyle& style);
QString describeMap(const MapData& data);
// The lattice point under at, for a map drawn with the given layout; none off the grid.
std::optional<LatticePoint> mapPointAt(const ChartLayout& layout, QPointF at);

// A ratio as a shade: white at 1 (equal), towards kBoth above up to high and
// towards kOne below down to low.
QColor ratioColour(double ratio, double low, double high);

}  // namespace numora::charts
