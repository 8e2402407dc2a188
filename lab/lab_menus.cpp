#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QUndoStack>

#include "lab/lab_text.h"
#include "lab/lab_window.h"

namespace numora::lab {

void LabWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(NumoraLab::tr("&File"));
    file->addAction(NumoraLab::tr("&New class"), QKeySequence::New, this, &LabWindow::newClass);
    file->addAction(NumoraLab::tr("&Open class results…"), QKeySequence::Open, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, NumoraLab::tr("Open class results"), QString(),
                                                          NumoraLab::tr("Tables (*.csv *.tsv *.txt);;All files (*)"));
        if (!path.isEmpty()) openClassFile(path);
    });
    file->addAction(NumoraLab::tr("&Save class results…"), QKeySequence::Save, this, &LabWindow::saveClassAs);
    file->addAction(NumoraLab::tr("&Handout (PDF)…"), this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, NumoraLab::tr("Handout"), NumoraLab::tr("handout.pdf"),
                                                          NumoraLab::tr("PDF files (*.pdf)"));
        if (!path.isEmpty()) writeHandout(path);
    });
    file->addAction(NumoraLab::tr("&Print the handout…"), QKeySequence::Print, this, &LabWindow::printHandout);
    file->addSeparator();
    file->addAction(NumoraLab::tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);
    QMenu* edit = menuBar()->addMenu(NumoraLab::tr("&Edit"));
    undoGroup_.addStack(&model_.classTable().undoStack());
    undoGroup_.addStack(&model_.classRuns().undoStack());
    undoGroup_.setActiveStack(&model_.classTable().undoStack());
    QAction* undo = undoGroup_.createUndoAction(this, NumoraLab::tr("&Undo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = undoGroup_.createRedoAction(this, NumoraLab::tr("&Redo"));
    redo->setShortcut(QKeySequence::Redo);
    edit->addAction(undo);
    edit->addAction(redo);
    QMenu* view = menuBar()->addMenu(NumoraLab::tr("&View"));
    presentationAction_ = view->addAction(NumoraLab::tr("&Full screen for the projector"));
    presentationAction_->setCheckable(true);
    presentationAction_->setShortcut(QKeySequence(Qt::Key_F11));
    connect(presentationAction_, &QAction::triggered, this, [this] { setPresentation(!presentation_); });
    // The menu bar is hidden in the presentation mode: its keys belong to the window.
    addAction(presentationAction_);
    auto* leave = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(leave, &QShortcut::activated, this, [this] {
        if (presentation_) setPresentation(false);
    });
    QMenu* help = menuBar()->addMenu(NumoraLab::tr("&Help"));
    help->addAction(NumoraLab::tr("The teachers' &guide"), QKeySequence::HelpContents, this, [this] { openGuide(); });
}

QString LabWindow::guidePath() {
    const QStringList candidates{
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/doc/numora/guide.ja.md"),
        QStringLiteral(NUMORA_SOURCE_GUIDE),
    };
    for (const QString& path : candidates)
        if (QFileInfo(path).isFile()) return QFileInfo(path).canonicalFilePath();
    return {};
}

QWidget* LabWindow::openGuide() {
    const QString path = guidePath();
    if (path.isEmpty()) {
        tellUser(NumoraLab::tr("The teachers' guide is not installed (guide.ja.md in share/doc/numora)."));
        return nullptr;
    }
    auto* browser = new QTextBrowser;
    browser->setAttribute(Qt::WA_DeleteOnClose);
    browser->setObjectName("Guide");
    browser->setWindowTitle(NumoraLab::tr("The teachers' guide"));
    browser->setOpenExternalLinks(true);
    browser->setSource(QUrl::fromLocalFile(path), QTextDocument::MarkdownResource);
    // Beside the lab, inside the screen's available area with its frame.
    const QRect available = screen()->availableGeometry();
    const QSize size(
        std::min(available.width() - 40, std::max(available.width() / 2, fontMetrics().averageCharWidth() * 70)),
        available.height() * 85 / 100);
    browser->resize(size);
    browser->move(available.right() - size.width() - 20, available.top() + 10);
    browser->show();
    return browser;
}

}  // namespace numora::lab
