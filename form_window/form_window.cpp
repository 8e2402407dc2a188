/*
 * Turns a layout table into a live Qt window and keeps it in proportion at any zoom. A derived
 * window's constructor calls buildControls, which creates the widgets container by container and
 * records them in built_; relayout then computes each place and font afresh from the table's twips
 * and zoom_, so rounding never builds up. Zoom changes arrive by shortcut through setZoom, or by a
 * resize of the window, which picks the largest step that fits; both end in relayout. Lines have
 * no widget and are painted straight onto their container.
 */
#include "form_window/form_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>

#include "resources/twips.h"

namespace numora {
namespace {

QColor toColour(layout::Rgb c) { return {c.red, c.green, c.blue}; }

// Only a family or a size counts: a table entry that sets just bold or stretch keeps the window's
// font, because relayout then never calls fontAt for it.
bool hasOwnFont(const layout::Control& c) { return !c.font.family.empty() || c.font.pointSize != 0; }

// Starts from the application's font, so an entry with no family keeps the default face. Size is
// multiplied by zoom: 12 points at zoom 1.5 become 18.
QFont fontAt(const layout::Control& c, double zoom) {
    QFont f = QApplication::font();
    if (!c.font.family.empty()) f.setFamily(QString::fromUtf8(c.font.family.data(), qsizetype(c.font.family.size())));
    f.setPointSizeF((c.font.pointSize != 0 ? c.font.pointSize : layout::kDefaultPointSize) * zoom);
    f.setWeight(c.font.bold ? QFont::Bold : QFont::Normal);
    if (c.font.stretch != 100) f.setStretch(c.font.stretch);
    return f;
}

QLabel* makeLabel(const layout::Control& c, QWidget* parent) {
    auto* l = new QLabel(QString::fromUtf8(c.caption.data(), qsizetype(c.caption.size())), parent);
    l->setAlignment(c.alignment == layout::Alignment::Centre ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
    if (c.border == layout::Border::FixedSingle) {
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setLineWidth(1);
    }
    QPalette pal = l->palette();
    if (c.background) {
        // A child widget normally lets its parent show through; without this the Window colour set
        // below would not be painted.
        l->setAutoFillBackground(true);
        pal.setColor(QPalette::Window, toColour(*c.background));
    }
    if (c.foreground) pal.setColor(QPalette::WindowText, toColour(*c.foreground));
    l->setPalette(pal);
    return l;
}

}  // namespace

void paintLines(QPainter& painter, const QColor& colour, const layout::Form& form, std::string_view container,
                double zoom, QPoint origin) {
    // Rounded, but at least one pixel: zoom 1.25 gives 1, zoom 1.5 gives 2. The extra pixels grow
    // right and down from the line's place, so at width 2 a line from x 10 to 20 covers 10 to 21.
    // The minima and maxima below accept ends in either order; a slanted line would come out as a
    // filled box.
    const int width = std::max(1, qRound(zoom));
    for (const layout::Control& c : form.controls) {
        if (c.kind != layout::Kind::Line || c.container != container) continue;
        const QPoint a = origin + twipsPoint(c.left, c.top, zoom);
        const QPoint b = origin + twipsPoint(c.x2, c.y2, zoom);
        // Both ends drawn, as a one-pixel pen draws them.
        painter.fillRect(QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                               QPoint(std::max(a.x(), b.x()) + width - 1, std::max(a.y(), b.y()) + width - 1)),
                         colour);
    }
}

SunkenFrame::SunkenFrame(QWidget* parent) : QFrame(parent) { setZoom(1.0); }

void SunkenFrame::setZoom(double zoom) {
    zoom_ = zoom;
    // The margins are the border's width, so contentsRect() yields the inner area that relayout
    // gives to the box's inner widget.
    const int border = twipsToPixels(layout::borderTwips(layout::Border::Sunken), zoom);
    setContentsMargins(border, border, border, border);
    update();
}

void SunkenFrame::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter p(this);
    const QMargins m = contentsMargins();
    // Qt's own panel is exactly two pixels thick, so it serves only when the margin is 2; other
    // widths are drawn by hand below.
    if (m.left() == 2) {
        qDrawWinPanel(&p, rect(), palette(), true);
        return;
    }
    // The same two shades of two rings as at 2 pixels, each ring as wide as
    // the zoom makes it.
    QImage sample(6, 6, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the panel paints only its rings.
    sample.fill(Qt::white);
    {
        // The inner scope ends this painter before the pixels are read back.
        QPainter s(&sample);
        qDrawWinPanel(&s, sample.rect(), palette(), true);
    }
    // Column 2 of 6 lies clear of the corners, so rows 0 and 1 give the two upper rings and rows 4
    // and 5 the two lower ones.
    const QColor outerTop = sample.pixelColor(2, 0), innerTop = sample.pixelColor(2, 1);
    const QColor innerBottom = sample.pixelColor(2, 4), outerBottom = sample.pixelColor(2, 5);
    // An odd width gives its spare pixel to the outer ring: 5 splits into 3 and 2.
    const int t = m.left(), o = (t + 1) / 2, i = t - o, w = width(), h = height();
    // Bottom and right strips take their full length, while top and left stop short of them, so
    // the top-right and bottom-left corners get the lower shade. The inner ring repeats this,
    // moved in by o.
    p.fillRect(0, h - o, w, o, outerBottom);
    p.fillRect(w - o, 0, o, h, outerBottom);
    p.fillRect(0, 0, w - o, o, outerTop);
    p.fillRect(0, 0, o, h - o, outerTop);
    p.fillRect(o, h - o - i, w - 2 * o, i, innerBottom);
    p.fillRect(w - o - i, o, i, h - 2 * o, innerBottom);
    p.fillRect(o, o, w - 2 * o - i, i, innerTop);
    p.fillRect(o, o, i, h - 2 * o - i, innerTop);
}

FormWindow::FormWindow(const layout::Form& form, QWidget* parent) : QWidget(parent), form_(form) {
    setObjectName(QString::fromUtf8(form.name.data(), qsizetype(form.name.size())));
    setWindowTitle(QString::fromUtf8(form.caption.data(), qsizetype(form.caption.size())));
    setGeometry(QRect(twipsPoint(form.left, form.top), layoutSize()));
    // Taken while zoom_ is still 1 and not raised later, so an enlarged window can always shrink
    // back to the designed size.
    setMinimumSize(layoutSize());
    if (form.background) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, toColour(*form.background));
        setPalette(pal);
        setAutoFillBackground(true);
    }
    // Ctrl++ also as Ctrl+=, which needs no Shift on most keyboards.
    for (const QKeySequence& keys : {QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &FormWindow::zoomIn);
    connect(new QShortcut(QKeySequence::ZoomOut, this), &QShortcut::activated, this, &FormWindow::zoomOut);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_0), this), &QShortcut::activated, this,
            [this] { setZoom(kMinZoom); });
}

QRect FormWindow::pixelRect(const layout::Control& c) const { return twipsRect(c, zoom_); }

QSize FormWindow::layoutSize() const { return twipsRect(0, 0, form_.clientWidth, form_.clientHeight, zoom_).size(); }

QPoint FormWindow::layoutOrigin() const {
    const QSize s = layoutSize();
    // A 482-pixel layout in a 1000-pixel window starts at 259. In a window smaller than the layout
    // the origin stays at 0, so the top-left corner remains visible.
    return {std::max(0, (width() - s.width()) / 2), std::max(0, (height() - s.height()) / 2)};
}

double FormWindow::fittingZoom(QSize available) const {
    // Walks down from the largest step; 0.25 is exact in binary, so the steps do not drift. A 482
    // by 375 layout in 1000 by 800 gets 2.0, since 2.25 would need more than 1000 across. When
    // nothing fits, the result is still kMinZoom.
    for (double z = kMaxZoom; z > kMinZoom; z -= kZoomStep) {
        const QSize s = twipsRect(0, 0, form_.clientWidth, form_.clientHeight, z).size();
        if (s.width() <= available.width() && s.height() <= available.height()) return z;
    }
    return kMinZoom;
}

// Must run from the derived constructor, since makePicture is pure virtual and the base
// constructor cannot reach its override. A second call would add a second set of widgets.
void FormWindow::buildControls() {
    buildContainer(form_.name, this);
    // Keyboard focus follows the tab indices among the controls that take it.
    std::vector<const Built*> focusable;
    // These pointers into built_ hold because it no longer grows once buildContainer has returned.
    for (const Built& b : built_)
        if (auto* w = qobject_cast<QWidget*>(b.object); w != nullptr && b.control->kind == layout::Kind::Button)
            focusable.push_back(&b);
    std::sort(focusable.begin(), focusable.end(),
              [](const Built* a, const Built* b) { return a->control->tabIndex < b->control->tabIndex; });
    // Links neighbours pairwise from first to last, as setTabOrder needs for a whole chain.
    // Writing i + 1 < size keeps an empty list from wrapping below zero.
    for (std::size_t i = 0; i + 1 < focusable.size(); ++i)
        setTabOrder(static_cast<QWidget*>(focusable[i]->object), static_cast<QWidget*>(focusable[i + 1]->object));
    relayout();
}

void FormWindow::buildContainer(std::string_view container, QWidget* parent) {
    // Qt stacks a later sibling above an earlier one: the bottom is made first.
    std::vector<const layout::Control*> order;
    for (const layout::Control& c : form_.controls)
        if (c.container == container) order.push_back(&c);
    // Stable, so controls with equal z, such as labels drawn on the same surface, keep their table
    // order.
    std::stable_sort(order.begin(), order.end(),
                     [this](const layout::Control* a, const layout::Control* b) { return form_.z(*a) < form_.z(*b); });
    for (const layout::Control* c : order) {
        const QString name = QString::fromUtf8(c->name.data(), qsizetype(c->name.size()));
        QObject* object = nullptr;
        QWidget* inner = nullptr;
        switch (c->kind) {
        case layout::Kind::Button: {
            auto* b = new QPushButton(QString::fromUtf8(c->caption.data(), qsizetype(c->caption.size())), parent);
            b->setAutoDefault(false);
            object = b;
            break;
        }
        case layout::Kind::Label: object = makeLabel(*c, parent); break;
        case layout::Kind::Timer: {
            // Owned by the window whatever its container. Only the interval is set here; the timer
            // is not started.
            auto* t = new QTimer(this);
            t->setInterval(c->intervalMs);
            t->setTimerType(Qt::PreciseTimer);
            object = t;
            break;
        }
        case layout::Kind::PictureBox: {
            const PictureWidgets p = makePicture(*c, parent);
            object = p.box;
            inner = p.inner;
            break;
        }
        case layout::Kind::Line:         // drawn by the container
        case layout::Kind::SoundPlayer:  // a service of the program, not a widget
            // Skips the recording below, which is why built() returns null for these kinds.
            continue;
        }
        object->setObjectName(name);
        // Recorded before the recursion, so a picture box precedes its contents in built_;
        // relayout depends on that order.
        built_.push_back({c, object, inner});
        if (inner != nullptr) buildContainer(c->name, inner);
    }
}

QObject* FormWindow::built(std::string_view name) const {
    for (const Built& b : built_)
        if (b.control->name == name) return b.object;
    return nullptr;
}

void FormWindow::relayout() {
    // Read from the application, not from this window, so zooms do not multiply: 9 points at zoom
    // 2 and then 3 give 18 and then 27, not 54.
    QFont windowFont = QApplication::font();
    windowFont.setPointSizeF(windowFont.pointSizeF() * zoom_);
    setFont(windowFont);
    const QPoint origin = layoutOrigin();
    // Containers come before their controls in built_, so an inner area has
    // its size before anything is placed in it.
    for (const Built& b : built_) {
        auto* w = qobject_cast<QWidget*>(b.object);
        if (w == nullptr) continue;
        const bool onWindow = b.control->container == form_.name;
        // The centring offset applies only to controls directly on the window; those in a picture
        // box move along with it.
        w->setGeometry(twipsRect(*b.control, zoom_).translated(onWindow ? origin : QPoint()));
        if (hasOwnFont(*b.control)) w->setFont(fontAt(*b.control, zoom_));
        // Must come before contentsRect() is read on the next line, as it changes the margins.
        // SunkenFrame has no Q_OBJECT, hence dynamic_cast rather than qobject_cast.
        if (auto* frame = dynamic_cast<SunkenFrame*>(w)) frame->setZoom(zoom_);
        if (b.inner != nullptr) b.inner->setGeometry(w->contentsRect());
    }
    zoomChanged();
    update();
}

void FormWindow::setZoom(double factor) {
    factor = std::clamp(factor, kMinZoom, kMaxZoom);
    const bool keepsItsSize = isMaximized() || isFullScreen();
    if (keepsItsSize) factor = std::min(factor, fittingZoom(size()));
    zoom_ = factor;
    if (!keepsItsSize) {
        // Resizing a visible window calls resizeEvent at once, which would replace zoom_ by a
        // fitting step: a factor of 1.1 would fall back to 1.0. The flag holds that off.
        resizingForZoom_ = true;
        resize(layoutSize());
        resizingForZoom_ = false;
        // Grown near the screen's edge, it moves back inside as far as it fits.
        if (const QScreen* s = screen(); s != nullptr && isVisible()) {
            const QRect available = s->availableGeometry();
            const QRect frame(frameGeometry().topLeft(), frameGeometry().size());
            // The inner minimum pulls the frame back from the right and bottom edges, the outer
            // maximum lets the top-left corner win when the frame is too large. On a screen 1920
            // wide starting at 0, a 1000-pixel frame at 1200 moves to 920. The + 1 is there
            // because QRect::right() is the last pixel inside.
            const QPoint inside(
                std::max(available.left(), std::min(frame.left(), available.right() + 1 - frame.width())),
                std::max(available.top(), std::min(frame.top(), available.bottom() + 1 - frame.height())));
            if (inside != frame.topLeft()) move(inside);
        }
    }
    // Comes after the resize, since layoutOrigin reads the window's current size.
    relayout();
}

double FormWindow::largestZoom() const {
    const QScreen* s = screen();
    if (s == nullptr) return kMinZoom;
    // The frame is known once the window manager has framed the window.
    const QSize frame = frameGeometry().size() - size();
    return fittingZoom(s->availableGeometry().size() - frame);
}

// The inner maximum keeps zooming in from ever shrinking the layout: at zoom 3 on a screen that
// fits only 2, the result stays 3.
void FormWindow::zoomIn() { setZoom(std::min(zoom_ + kZoomStep, std::max(zoom_, largestZoom()))); }

void FormWindow::zoomOut() { setZoom(zoom_ - kZoomStep); }

void FormWindow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter p(this);
    // Line1, under the buttons, which cover it. It runs past the client
    // area's right edge, where the window cuts it off; a window larger than
    // the layout cuts it off there too.
    p.setClipRect(QRect(layoutOrigin(), layoutSize()));
    paintLines(p, palette().color(QPalette::WindowText), form_, form_.name, zoom_, layoutOrigin());
}

void FormWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Ignores the resize made by setZoom, and those that come before the controls exist. The
    // relayout below leaves the window's own size alone, so it cannot loop back here.
    if (resizingForZoom_ || built_.empty()) return;
    // A window made larger by its frame (maximised, or dragged) shows the
    // layout as large as fits, centred.
    zoom_ = fittingZoom(size());
    relayout();
}

// A close() call from code sends the same event, so it emits the signal too.
void FormWindow::closeEvent(QCloseEvent* event) {
    // Whoever listens ends the program: it never runs on with no window.
    event->accept();
    emit closedByFrame();
}

}  // namespace numora
