#include "lab/chart_widgets.h"

#include <QMouseEvent>
#include <QPainter>

#include "lab/lab_text.h"

namespace numora::lab {
namespace {

charts::ChartStyle styleOf(const QWidget& w) {
    return {w.font(), w.palette().color(QPalette::WindowText), w.palette().color(QPalette::Window)};
}

}  // namespace

BarsWidget::BarsWidget(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setMinimumHeight(140);
    setAccessibleName(NumoraLab::tr("Expected meetings in one run"));
    changed();
}

void BarsWidget::setValues(std::optional<double> both, std::optional<double> one) {
    data_ = {both, one};
    changed();
}

void BarsWidget::changed() {
    setAccessibleDescription(charts::describeBars(data_));
    update();
}

void BarsWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    charts::drawBars(p, rect(), data_, styleOf(*this));
}

HistogramWidget::HistogramWidget(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumHeight(180);
    setAccessibleName(NumoraLab::tr("Meetings in one run"));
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
    QPainter p(this);
    charts::drawHistogram(p, rect(), data_, styleOf(*this));
}

MapWidget::MapWidget(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(240, 200);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(NumoraLab::tr("Map of the dog's starts"));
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
    return charts::MapData{map_->momo, dog_, map_->cells};
}

void MapWidget::changed() {
    const std::optional<charts::MapData> d = data();
    setAccessibleDescription(d ? charts::describeMap(*d) : NumoraLab::tr("computing the map…"));
    update();
}

void MapWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (const std::optional<charts::MapData> d = data()) {
        layout_ = charts::drawMap(p, rect(), *d, styleOf(*this));
    } else {
        layout_ = {};
        p.drawText(rect(), Qt::AlignCenter, NumoraLab::tr("computing the map…"));
    }
}

void MapWidget::mousePressEvent(QMouseEvent* event) {
    if (const std::optional<LatticePoint> point = charts::mapPointAt(layout_, event->position()))
        emit dogChosen(*point);
}

}  // namespace numora::lab
