// The lab's pictures, painted to fill the space they get: the two bars of the
// answer, the histograms of the race with the exact means and the class's
// counts, and the map of every dog start.
#pragma once

#include <QWidget>

#include <array>
#include <optional>
#include <vector>

#include "lab/lab_model.h"

namespace numora::lab {

// Expected meetings per run of both modes as two labelled bars.
class BarsWidget final : public QWidget {
public:
    explicit BarsWidget(QWidget* parent = nullptr);
    // Values none: the figures are still being computed.
    void setValues(std::optional<double> both, std::optional<double> one);
    QSize sizeHint() const override { return {420, 200}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<double> both_, one_;
};

// Meetings per run of both modes: simulated runs as bars, the exact mean as a
// dashed line, the class's own counts as marks with their mean.
class HistogramWidget final : public QWidget {
public:
    explicit HistogramWidget(QWidget* parent = nullptr);
    // runsWithCount[c]: runs that met c times, for both modes.
    void setRuns(const std::vector<long long>& both, const std::vector<long long>& one);
    void setExactMeans(std::optional<double> both, std::optional<double> one);
    void setClassCounts(const std::vector<int>& both, const std::vector<int>& one);
    QSize sizeHint() const override { return {560, 280}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<long long> runs_[2];
    std::optional<double> exact_[2];
    std::vector<int> classCounts_[2];
};

// Every dog start for Momotaro's place, shaded by the ratio of meetings per
// run, the faster per step marked, the chosen start outlined; a click moves
// the dog.
class MapWidget final : public QWidget {
    Q_OBJECT
public:
    explicit MapWidget(QWidget* parent = nullptr);
    void setMap(const std::optional<MapAnswer>& map);
    void setDog(LatticePoint dog);
    QSize sizeHint() const override { return {480, 420}; }

signals:
    void dogChosen(numora::LatticePoint dog);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRectF grid() const;
    std::optional<MapAnswer> map_;
    LatticePoint dog_{6, 4};
};

}  // namespace numora::lab
