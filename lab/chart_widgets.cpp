/*
 * Keeps the figures of four pictures and paints them along one shared path. A setter stores its
 * figures and calls changed(), which rewrites the accessible description from the same data and
 * asks for a repaint; the paint event then hands paintDescribed() a function that lays the chart
 * out for the widget's present size. That layout is kept, and the map resolves a mouse press
 * against it, so a click refers to what was last painted. The setters of one widget write separate
 * fields, so their order does not matter.
 */
#include "lab/chart_widgets.h"

#include <QMouseEvent>
#include <QPainter>

#include "lab/lab_text.h"

namespace numora::lab {
void ChartWidget::paintDescribed(const std::function<chart::Chart(const chart::Frame&)>& describe) {
    QPainter p(this);
    const charts::ChartStyle style{font(), palette().color(QPalette::WindowText), palette().color(QPalette::Window)};
    drawn_ = describe(charts::frameOf(p, rect(), style));
    // Painted with no offset, so the coordinates kept in drawn_ are the widget's own, as
    // MapWidget's mousePressEvent needs them.
    charts::paintChart(p, drawn_, {0, 0});
}

BarsWidget::BarsWidget(QWidget* parent) : ChartWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setMinimumHeight(140);
    setAccessibleName(QString::fromStdString(charts::chartWords().barsName));
    changed();
}

void BarsWidget::setValues(std::optional<double> both, std::optional<double> one) {
    data_ = {both, one};
    changed();
}

void BarsWidget::changed() {
    setAccessibleDescription(charts::describeBars(data_));
    // update() queues a paint event instead of painting at once, so several setters called in a
    // row can end in one repaint.
    update();
}

void BarsWidget::paintEvent(QPaintEvent*) {
    paintDescribed([this](const chart::Frame& f) { return chart::describeBars(data_, f, charts::chartWords()); });
}

HistogramWidget::HistogramWidget(QWidget* parent) : ChartWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumHeight(180);
    setAccessibleName(QString::fromStdString(charts::chartWords().histogramName));
    changed();
}

void HistogramWidget::setRuns(const std::vector<long long>& both, const std::vector<long long>& one) {
    data_.runsBoth = both;
    data_.runsOne = one;
    changed();
}

void HistogramWidget::setExactMeans(std::optional<double> both, std::optional<double> one) {
    data_.expectedBoth = both;
    data_.expectedOne = one;
    changed();
}

void HistogramWidget::setClassCounts(const std::vector<int>& both, const std::vector<int>& one) {
    data_.classBoth = both;
    data_.classOne = one;
    changed();
}

void HistogramWidget::changed() {
    setAccessibleDescription(charts::describeHistogram(data_));
    update();
}

void HistogramWidget::paintEvent(QPaintEvent*) {
    paintDescribed([this](const chart::Frame& f) { return chart::describeHistogram(data_, f, charts::chartWords()); });
}

ClassRunsWidget::ClassRunsWidget(QWidget* parent) : ChartWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(240, 140);
    setAccessibleName(QString::fromStdString(charts::chartWords().classRunsName));
    changed();
}

void ClassRunsWidget::setTheory(const std::optional<engine::ExactCounts>& exact, std::optional<double> expectedBoth,
                                std::optional<double> expectedOne) {
    // Without exact counts the distributions are emptied and the share is cleared, so figures for
    // earlier points do not stay on show. The expected values are stored as given, whether or not
    // exact is there.
    data_.theoryBoth = exact ? exact->both : std::vector<double>{};
    data_.theoryOne = exact ? exact->one : std::vector<double>{};
    data_.theoryOneAsOftenOrMore = exact ? std::optional(exact->oneAsOftenOrMore) : std::nullopt;
    data_.expectedBoth = expectedBoth;
    data_.expectedOne = expectedOne;
    changed();
}

void ClassRunsWidget::setClass(const engine::ClassCounts& runs) {
    data_.theClass = runs;
    changed();
}

void ClassRunsWidget::changed() {
    setAccessibleDescription(charts::describeClassRuns(data_));
    update();
}

void ClassRunsWidget::paintEvent(QPaintEvent*) {
    paintDescribed([this](const chart::Frame& f) { return chart::describeClassRuns(data_, f, charts::chartWords()); });
}

MapWidget::MapWidget(QWidget* parent) : ChartWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(240, 200);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QString::fromStdString(charts::chartWords().mapName));
    changed();
}

void MapWidget::setMap(const std::optional<MapAnswer>& map) {
    map_ = map;
    changed();
}

void MapWidget::setDog(LatticePoint dog) {
    dog_ = dog;
    changed();
}

std::optional<charts::MapData> MapWidget::data() const {
    if (!map_) return std::nullopt;
    // Momo's place comes from the map but the dog's from dog_, so setDog works without a new map,
    // and a dog set while there is no map is kept for the next one.
    return charts::MapData{map_->momo, dog_, map_->cells};
}

void MapWidget::changed() {
    const std::optional<charts::MapData> d = data();
    setAccessibleDescription(d ? charts::describeMap(*d) : NumoraLab::tr("computing the map…"));
    update();
}

void MapWidget::paintEvent(QPaintEvent*) {
    if (const std::optional<charts::MapData> d = data()) {
        paintDescribed([&](const chart::Frame& f) { return chart::describeMap(*d, f, charts::chartWords()); });
        return;
    }
    // Replaces the kept layout with an empty chart, so that the earlier map's shapes are not left
    // for a click to hit. It also ends its own painter before the next one opens; Qt allows one
    // active painter on a widget.
    paintDescribed([](const chart::Frame&) { return chart::Chart{}; });
    QPainter p(this);
    p.drawText(rect(), Qt::AlignCenter, NumoraLab::tr("computing the map…"));
}

void MapWidget::mousePressEvent(QMouseEvent* event) {
    // dog_ stays as it is here: the receiver of dogChosen has to call setDog for the chosen start
    // to change.
    if (const std::optional<LatticePoint> point =
            chart::mapPointAt(drawn(), event->position().x(), event->position().y()))
        emit dogChosen(*point);
}

}  // namespace numora::lab
