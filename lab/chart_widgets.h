// The lab's pictures as widgets: each keeps its figures, paints them with the
// shared charts to fill the space it gets, and tells assistive technology the
// same figures in words (accessibleName, accessibleDescription).
#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "charts/charts.h"
#include "lab/lab_model.h"
#include "engine/starting_points.h"

namespace numora::lab {

// A widget that paints a chart described for its whole rectangle in its own
// font and colours, and keeps the description as last painted.
class ChartWidget : public QWidget {
public:
    using QWidget::QWidget;
    // Every shape and text as last painted, in the widget's coordinates;
    // empty before the first paint.
    const chart::Chart& drawn() const { return drawn_; }

protected:
    // Paints the chart that describe makes for the widget's rectangle, font
    // and colours, and keeps it.
    void paintDescribed(const std::function<chart::Chart(const chart::Frame&)>& describe);

private:
    chart::Chart drawn_;
};

// Expected meetings per run of both modes as two labelled bars.
class BarsWidget final : public ChartWidget {
public:
    explicit BarsWidget(QWidget* parent = nullptr);
    // Values none: the figures are still being computed.
    void setValues(std::optional<double> both, std::optional<double> one);
    const charts::BarsData& data() const { return data_; }
    QSize sizeHint() const override { return {420, 200}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void changed();
    charts::BarsData data_;
};

// Meetings per run of both modes: simulated runs as bars, the expected values,
// the class's own counts as dots with their mean.
class HistogramWidget final : public ChartWidget {
public:
    explicit HistogramWidget(QWidget* parent = nullptr);
    // runsWithCount[c]: runs that met c times, for both modes.
    void setRuns(const std::vector<long long>& both, const std::vector<long long>& one);
    void setExactMeans(std::optional<double> both, std::optional<double> one);
    void setClassCounts(const std::vector<int>& both, const std::vector<int>& one);
    const charts::HistogramData& data() const { return data_; }
    QSize sizeHint() const override { return {560, 280}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void changed();
    charts::HistogramData data_;
};

// The class's runs of both modes in relative frequency beside the theory's
// distribution of meetings per run, with n, the means and the pairs' share.
class ClassRunsWidget final : public ChartWidget {
public:
    explicit ClassRunsWidget(QWidget* parent = nullptr);
    // The exact distributions and their share for the current points; none
    // while they are computed.
    void setTheory(const std::optional<engine::ExactCounts>& exact, std::optional<double> expectedBoth,
                   std::optional<double> expectedOne);
    void setClass(const engine::ClassCounts& runs);
    const charts::ClassRunsData& data() const { return data_; }
    QSize sizeHint() const override { return {560, 480}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void changed();
    charts::ClassRunsData data_;
};

// Every dog start for Momotaro's place, shaded by the ratio of meetings per
// run, the faster per step marked, the chosen start outlined; a click moves
// the dog.
class MapWidget final : public ChartWidget {
    Q_OBJECT
public:
    explicit MapWidget(QWidget* parent = nullptr);
    void setMap(const std::optional<MapAnswer>& map);
    void setDog(LatticePoint dog);
    // The figures drawn; none while the map is being computed.
    std::optional<charts::MapData> data() const;
    QSize sizeHint() const override { return {480, 420}; }

signals:
    void dogChosen(numora::LatticePoint dog);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void changed();
    std::optional<MapAnswer> map_;
    LatticePoint dog_ = engine::kFirstDog;
};

}  // namespace numora::lab
