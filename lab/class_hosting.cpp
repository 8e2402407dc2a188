/*
 * Runs one class server inside the lab and shows the window that devices join by. Once started,
 * each change the server signals sends the class's rows on through rowsChanged and refreshes the
 * counts. The methods reach the class through room(), which is null without a server or an open
 * class. Ending the class drops the server but keeps the hidden window for the next one.
 */
#include "lab/class_hosting.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "class_server/qr.h"
#include "lab/lab_text.h"

namespace numora::lab {

void QrWidget::setRows(std::vector<std::string> rows) {
    rows_ = std::move(rows);
    update();
}

void QrWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // White is painted over the whole widget first, which also gives the code the light margin
    // that scanners need. Without rows the widget stays blank.
    p.fillRect(rect(), Qt::white);
    if (rows_.empty()) return;
    const int modules = static_cast<int>(rows_.size()) + 8;  // a quiet zone of four each side
    const int side = std::min(width(), height());
    // Modules are a whole number of pixels wide, so all are the same size. For 25 rows in a widget
    // of 360 by 360, modules is 33 and cell 10; left is (360 - 330) / 2 + 40 = 55, and the code
    // fills 55 to 305.
    const int cell = std::max(1, side / modules);
    const int left = (width() - cell * modules) / 2 + 4 * cell;
    const int top = (height() - cell * modules) / 2 + 4 * cell;
    for (std::size_t y = 0; y < rows_.size(); ++y)
        for (std::size_t x = 0; x < rows_[y].size(); ++x)
            if (rows_[y][x] == '1')
                p.fillRect(left + static_cast<int>(x) * cell, top + static_cast<int>(y) * cell, cell, cell, Qt::black);
}

namespace {

// The font times factor, whether it is set in pixels (as the lab sets its
// text) or in points.
QFont scaled(QFont font, double factor) {
    // pixelSize() is -1 for a font set in points, so the test tells the two kinds apart.
    if (font.pixelSize() > 0) font.setPixelSize(static_cast<int>(font.pixelSize() * factor));
    else font.setPointSizeF(font.pointSizeF() * factor);
    return font;
}

}  // namespace

ClassHosting::ClassHosting(QObject* parent) : QObject(parent) {}

ClassHosting::~ClassHosting() = default;

classroom::ServerOptions ClassHosting::defaultOptions() {
    classroom::ServerOptions o;
    const QString bin = QCoreApplication::applicationDirPath();
    const QString installed = QDir::cleanPath(bin + "/../share/numora/web");
    const QString built = QDir::cleanPath(bin + "/../web/site");
    // The build's site is used only when it exists and the installed one doesn't. With neither
    // there, the installed path is given.
    o.site = QDir(installed).exists() || !QDir(built).exists() ? installed : built;
    o.data = classroom::defaultDataFolder();
    return o;
}

bool ClassHosting::start(const classroom::ServerOptions& options, QString* error) {
    // A second call while the server runs succeeds without looking at its options.
    if (server_) return true;
    // Kept in a local until it has started, so that after a failure server_ is still null and
    // running() says false.
    auto server = std::make_unique<classroom::ClassServer>(options);
    if (!server->start(error)) return false;
    server_ = std::move(server);
    const auto changed = [this] {
        if (const classroom::ClassRoom* r = room()) emit rowsChanged(r->classRows());
        showCounts();
    };
    connect(server_.get(), &classroom::ClassServer::classChanged, this, changed);
    // The connection is made after the start, so the rows already there are announced once by
    // hand.
    if (const classroom::ClassRoom* r = room()) emit rowsChanged(r->classRows());
    return true;
}

const classroom::ClassRoom* ClassHosting::room() const {
    if (!server_) return nullptr;
    const auto open = server_->openClasses();
    return open.empty() ? nullptr : open.front();
}

std::optional<QString> ClassHosting::end() {
    const classroom::ClassRoom* r = room();
    if (!r) return std::nullopt;
    // The id, path and rows are copied while the class is still open; r is not used after
    // endClass.
    const QString id = QString::fromStdString(r->secrets().id);
    const QString file = QString::fromStdString((r->folder() / "class.csv").string());
    const engine::ClassRows rows = r->classRows();
    // If the class can't be ended, the server goes on running and no signal is sent.
    if (!server_->endClass(id)) return std::nullopt;
    // Dropped before the signals, so that a listener asking running() or room() already finds the
    // class gone.
    server_.reset();
    if (window_) window_->hide();
    emit rowsChanged(rows);
    emit ended(file);
    return file;
}

QWidget* ClassHosting::joinWindow() {
    const classroom::ClassRoom* r = room();
    if (!r) return nullptr;
    // The widgets are built once. The texts and the code below are set at every call, so the kept
    // window shows the present class.
    if (!window_) {
        window_ = std::make_unique<QWidget>();
        window_->setWindowTitle(NumoraLab::tr("Join the class"));
        auto* layout = new QVBoxLayout(window_.get());
        auto* qr = new QrWidget(window_.get());
        qr->setObjectName("joinQr");
        qr->setMinimumSize(360, 360);
        layout->addWidget(qr, 1);
        auto* address = new QLabel(window_.get());
        address->setObjectName("joinAddress");
        address->setTextFormat(Qt::PlainText);
        address->setAlignment(Qt::AlignCenter);
        address->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(address);
        auto* code = new QLabel(window_.get());
        code->setObjectName("joinCode");
        code->setTextFormat(Qt::PlainText);
        code->setAlignment(Qt::AlignCenter);
        code->setFont(scaled(code->font(), 2.5));
        address->setFont(scaled(address->font(), 1.5));
        layout->addWidget(code);
        counts_ = new QLabel(window_.get());
        counts_->setObjectName("joinCounts");
        counts_->setAlignment(Qt::AlignCenter);
        layout->addWidget(counts_);
    }
    window_->findChild<QrWidget*>("joinQr")->setRows(classroom::qrRows(server_->joinAddress(*r).toStdString()));
    window_->findChild<QLabel*>("joinAddress")->setText(server_->address());
    window_->findChild<QLabel*>("joinCode")
        ->setText(NumoraLab::tr("Class code: %1").arg(QString::fromStdString(r->secrets().code)));
    showCounts();
    return window_.get();
}

void ClassHosting::showCounts() {
    const classroom::ClassRoom* r = room();
    // counts_ is null until joinWindow has first been called, and changes can arrive before that.
    if (!counts_ || !r) return;
    int runs = 0;
    // Removed runs stay in the list and are passed over here: three runs with one removed count as
    // 2. Devices are counted in the same way.
    for (const auto& run : r->runs()) runs += run.removed ? 0 : 1;
    int devices = 0;
    for (const auto& d : r->devices()) devices += d.removed ? 0 : 1;
    counts_->setText(NumoraLab::tr("%1 devices joined, %2 runs handed in").arg(devices).arg(runs));
}

}  // namespace numora::lab
