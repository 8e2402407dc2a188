/*
 * Fills the lab window's menu bar and opens the teachers' guide in a window of its own. The items
 * call the window's methods, some through a lambda that first asks for a path, and the actions
 * whose state matters later are kept as members. Undo and redo go through one group over the two
 * undo stacks of the class's results, so the same two items serve whichever stack is active. The
 * guide's path is looked up afresh at each opening, and the user is told when no file is found.
 */
#include <QAction>
#include <QFontMetrics>
#include <QMenu>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QUndoStack>

#include <algorithm>

#include "lab/lab_text.h"
#include "lab/lab_window.h"

namespace numora::lab {

namespace {

// A menu as wide as its longest item and that item's shortcut, with room for
// the check column and the gaps: the style measures Japanese items a little
// short at some sizes and then shortens them (「先生のため…き(G)」).
void keepItemsWhole(QMenu* menu) {
    // Measured each time the menu is about to show, so the texts, shortcuts and font are those of
    // that moment. The menu is also the context object, so the connection ends with it.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] {
        const QFontMetrics fm(menu->font());
        int widest = 0;
        for (const QAction* action : menu->actions()) {
            if (action->isSeparator()) continue;
            QString text = action->text();
            // A single & marks the mnemonic and is not drawn, while && draws one &. The pairs are
            // parked as U+0001 while the single ones go, so "&Pens && ink" is measured as "Pens &
            // ink".
            text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
            text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
            widest = std::max(widest, fm.horizontalAdvance(text) +
                                          fm.horizontalAdvance(action->shortcut().toString(QKeySequence::NativeText)));
        }
        // The extra room is counted in font heights, so it grows with the font. As a minimum it
        // still lets the style make the menu wider.
        menu->setMinimumWidth(widest + 6 * fm.height());
    });
}

}  // namespace

void LabWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(NumoraLab::tr("&File"));
    file->addAction(NumoraLab::tr("&New class"), QKeySequence::New, this, &LabWindow::newClass);
    file->addAction(NumoraLab::tr("&Open class results…"), QKeySequence::Open, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, NumoraLab::tr("Open class results"), QString(),
                                                          NumoraLab::tr("Tables (*.csv *.tsv *.txt);;All files (*)"));
        if (!path.isEmpty()) openClassFile(path);
    });
    file->addAction(NumoraLab::tr("&Save class results…"), QKeySequence::Save, this, &LabWindow::saveClassAs);
    file->addSeparator();
    startClassAction_ =
        file->addAction(NumoraLab::tr("Start the &class on the network"), this, [this] { startClass(); });
    endClassAction_ = file->addAction(NumoraLab::tr("&End the class"), this, [this] { endClass(); });
    endClassAction_->setEnabled(false);
    file->addSeparator();
    file->addAction(NumoraLab::tr("&Handout (PDF)…"), this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, NumoraLab::tr("Handout"), NumoraLab::tr("handout.pdf"),
                                                          NumoraLab::tr("PDF files (*.pdf)"));
        if (!path.isEmpty()) writeHandout(path);
    });
    file->addAction(NumoraLab::tr("&Print the handout…"), QKeySequence::Print, this, &LabWindow::printHandout);
    file->addSeparator();
    file->addAction(NumoraLab::tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);
    QMenu* edit = menuBar()->addMenu(NumoraLab::tr("&Edit"));
    // Both stacks join the group, with the typed table's active first; showClassPieces switches
    // the active one when the window shows the runs instead.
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
    // The new state comes from the window's own flag, not from the check mark. triggered, unlike
    // toggled, is not sent by setChecked, so code can correct the check mark without switching the
    // mode again.
    connect(presentationAction_, &QAction::triggered, this, [this] { setPresentation(!presentation_); });
    projectorAction_ = view->addAction(NumoraLab::tr("The &conclusion on one screen"));
    projectorAction_->setCheckable(true);
    projectorAction_->setShortcut(QKeySequence(Qt::Key_F9));
    connect(projectorAction_, &QAction::triggered, this, [this] { setProjectorView(!projectorView_); });
    // The menu bar is hidden in the presentation mode: its keys belong to the window.
    addAction(presentationAction_);
    addAction(projectorAction_);
    // Outside the presentation mode the key does nothing, even while the projector view is on.
    auto* leave = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(leave, &QShortcut::activated, this, [this] {
        if (presentation_) setPresentation(false);
    });
    QMenu* help = menuBar()->addMenu(NumoraLab::tr("&Help"));
    help->addAction(NumoraLab::tr("The teachers' &guide"), QKeySequence::HelpContents, this, [this] { openGuide(); });
    // The order does not matter here: the items are read when a menu opens, so those added later
    // are measured too.
    for (QMenu* menu : {file, edit, view, help}) keepItemsWhole(menu);
}

// The guide installed beside the program wins over the path compiled in as NUMORA_SOURCE_GUIDE.
// The result has its ".." and symbolic links resolved, and is empty when neither is a file.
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
    // Without a parent it is a window of its own, and closing it deletes it, so a caller must not
    // keep the returned pointer past that. Another call opens another window.
    auto* browser = new QTextBrowser;
    browser->setAttribute(Qt::WA_DeleteOnClose);
    browser->setObjectName("Guide");
    browser->setWindowTitle(NumoraLab::tr("The teachers' guide"));
    browser->setOpenExternalLinks(true);
    browser->setSource(QUrl::fromLocalFile(path), QTextDocument::MarkdownResource);
    // Beside the lab, inside the screen's available area with its frame.
    const QRect available = screen()->availableGeometry();
    // Half the available width or 70 average characters, whichever is more, but at least 40 pixels
    // less than the screen offers. With 1000 pixels and characters of 10, max(500, 700) gives 700,
    // within the limit of 960.
    const QSize size(
        std::min(available.width() - 40, std::max(available.width() / 2, fontMetrics().averageCharWidth() * 70)),
        available.height() * 85 / 100);
    browser->resize(size);
    // Leaves 20 pixels free at the right. At the greatest width the left edge still falls inside:
    // for 1000 pixels from 0, 999 - 960 - 20 is 19.
    browser->move(available.right() - size.width() - 20, available.top() + 10);
    browser->show();
    return browser;
}

}  // namespace numora::lab
