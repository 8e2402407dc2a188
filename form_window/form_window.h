// What the program's two fixed windows share: building their controls from
// the layout table, the lines drawn on a window's or a picture box's own
// surface, enlarging the whole layout by one factor (zoom) for a projector,
// and closing through the window frame reported as a signal.
#pragma once

#include <QFrame>
#include <QWidget>

#include <string_view>
#include <vector>

#include "form_layout/form_layout.h"

class QPainter;

namespace numora {

// Draws the lines of the table that lie on container, in colour, one pixel
// wide at zoom 1 and as wide as the zoom makes them, with the container's
// top-left corner at origin. The table's lines are all axis-parallel.
void paintLines(QPainter& painter, const QColor& colour, const layout::Form& form, std::string_view container,
                double zoom, QPoint origin = {});

// A picture box's sunken border, 2 pixels at zoom 1 and as wide as the zoom
// makes it; the contents rect is the inner area.
class SunkenFrame : public QFrame {
public:
    explicit SunkenFrame(QWidget* parent = nullptr);
    void setZoom(double zoom);
    double zoom() const { return zoom_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double zoom_ = 1.0;
};

class FormWindow : public QWidget {
    Q_OBJECT
public:
    // The factors a user steps through with Ctrl++ and Ctrl+−.
    static constexpr double kMinZoom = 1.0;
    static constexpr double kMaxZoom = 8.0;
    static constexpr double kZoomStep = 0.25;

    // Takes the window's name, caption, place, client size and background
    // from form, which must outlive the window. Builds no control yet.
    explicit FormWindow(const layout::Form& form, QWidget* parent = nullptr);

    const layout::Form& form() const { return form_; }

    double zoom() const { return zoom_; }
    // Enlarges the whole layout by factor, clamped to kMinZoom..kMaxZoom:
    // every control's place and size and every font. A normal window takes
    // the enlarged size; a maximised or full-screen one keeps its size and
    // shows the layout centred, at most as large as fits. Never moves one
    // control relative to another.
    void setZoom(double factor);
    // The largest step at which the whole window, frame included, fits the
    // available area of its screen; at least kMinZoom.
    double largestZoom() const;
    // One step larger, up to largestZoom(); one step smaller, down to kMinZoom.
    void zoomIn();
    void zoomOut();

    // Where the layout's top-left corner lies in the window (the layout is
    // centred in a window larger than itself), and the layout's size.
    QPoint layoutOrigin() const;
    QSize layoutSize() const;
    // Where c lies in its container at the current zoom, in pixels: the
    // window's client area (without the centring) or a picture box's inner area.
    QRect pixelRect(const layout::Control& c) const;

    // The widget or timer built for the control called name; null for a
    // control that has none (lines, sound players).
    QObject* built(std::string_view name) const;

signals:
    // The user closed the window through its frame; the window has hidden.
    void closedByFrame();

protected:
    // The widget of a picture box, and the widget inside it that holds the
    // box's own controls (null when it holds none).
    struct PictureWidgets {
        QWidget* box;
        QWidget* inner;
    };
    // Builds every control of the table, the bottom of each container's stack
    // first; picture boxes through makePicture. Call once, from the
    // constructor of the derived window.
    void buildControls();
    virtual PictureWidgets makePicture(const layout::Control& c, QWidget* parent) = 0;
    // Called after every change of zoom, when every control has its new place.
    virtual void zoomChanged() {}

    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildContainer(std::string_view container, QWidget* parent);
    void relayout();
    // The largest step, at least kMinZoom, at which the layout fits into available.
    double fittingZoom(QSize available) const;

    struct Built {
        const layout::Control* control;
        QObject* object;
        QWidget* inner;  // a picture box's inner area, or null
    };
    const layout::Form& form_;
    std::vector<Built> built_;
    double zoom_ = 1.0;
    bool resizingForZoom_ = false;
};

}  // namespace numora
