// The lines of text a widget draws, as its style draws them: the widget
// rendered onto a paint device that records every text item and draws
// nothing, the items on one baseline joined from left to right. A style that
// shortens a text to fit (「プロジェクター用…画面表示」) records the shortened
// text, whatever the style and however it measures.
#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QStringList>
#include <QWidget>
#include <map>

namespace numora::test {

namespace drawn_detail {

class RecordingEngine final : public QPaintEngine {
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    // Each baseline's items by their left end.
    std::map<int, std::multimap<double, QString>> lines;
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        const QPointF p = state->transform().map(at);
        lines[qRound(p.y())].emplace(p.x(), item.text());
    }
    Type type() const override { return QPaintEngine::User; }
};

class RecordingDevice final : public QPaintDevice {
public:
    explicit RecordingDevice(QSize size) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    QStringList lines() const {
        QStringList out;
        for (const auto& [y, items] : engine_.lines) {
            QString line;
            for (const auto& [x, text] : items) line += text;
            out << line;
        }
        return out;
    }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return QPaintDevice::metric(m);
        }
    }

private:
    QSize size_;
    mutable RecordingEngine engine_;
};

}  // namespace drawn_detail

// Every line of text widget draws when painted whole, from top to bottom.
inline QStringList drawnLines(QWidget& widget) {
    drawn_detail::RecordingDevice device(widget.size().expandedTo({1, 1}));
    QPainter painter(&device);
    widget.render(&painter);
    painter.end();
    return device.lines();
}

}  // namespace numora::test
