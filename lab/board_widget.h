// The 11 x 11 board with the two walkers, as large as the space it has. The
// teacher drags a walker to a point, or clicks a point and picks who goes
// there; a read-only board (the race's) only shows where they stand.
#pragma once

#include <QWidget>

#include <optional>

#include "simulation/run_control.h"
#include "simulation/state.h"
#include "engine/starting_points.h"

namespace numora::lab {

class BoardWidget final : public QWidget {
    Q_OBJECT
public:
    explicit BoardWidget(bool editable, QWidget* parent = nullptr);

    void setPoints(LatticePoint momo, LatticePoint dog);
    LatticePoint momo() const { return momo_; }
    LatticePoint dog() const { return dog_; }

    // The centre of lattice point p in the widget, and the point nearest to a
    // position (none outside the board).
    QPointF centreOf(LatticePoint p) const;
    std::optional<LatticePoint> pointAt(QPointF position) const;

    // The pixel size of the axis numbers: never smaller than the widget's
    // text, larger on a large board.
    int numberPixelSize() const;
    // Where the axis number value is drawn, the column's over the board
    // (rowNumber false) or the row's at its left, as the ink's tight box.
    QRectF numberBox(int value, bool rowNumber) const;

    QSize sizeHint() const override { return {440, 440}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }

signals:
    // The teacher put a walker on a point (by dragging or from the menu).
    void walkerPlaced(numora::Walker walker, numora::LatticePoint point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The side of the square the board takes, the room for the numbers at
    // its top and left, a lattice step, and where lattice point 0,0 is.
    double side() const;
    double numberRoom() const;
    double cell() const;
    QPointF origin() const;
    QFont numberFont() const;
    // The rectangle an axis number is aligned in.
    QRectF numberRect(int value, bool rowNumber) const;

    bool editable_;
    LatticePoint momo_ = engine::kFirstMomo;
    LatticePoint dog_ = engine::kFirstDog;
    std::optional<Walker> dragging_;
    QPointF dragPosition_;
};

}  // namespace numora::lab
