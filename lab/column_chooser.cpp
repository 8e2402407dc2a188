#include "lab/column_chooser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

#include "lab/class_file.h"
#include "lab/lab_text.h"

namespace numora::lab {
namespace {

// Keeps Return and Enter from reaching the dialog, where they would press
// its default button.
class ReturnGuard final : public QObject {
public:
    using QObject::QObject;
    // Sees the key presses that reach the dialog itself, including those that a focused child
    // ignored and Qt passed up. Returning true ends their handling there; other events go on as
    // usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The mode a single column's first cell names, as the table's rules find
// names: that cell beside an empty one is read as a table of two columns.
// Both moving when it names neither.
engine::CountColumns singleColumnGuess(const engine::ClassTable& table) {
    const std::string first =
        table.preview.empty() || table.preview.front().empty() ? std::string() : table.preview.front().front();
    // More tabs than the cell has commas, so that it stays one cell.
    const std::string tabs(static_cast<std::size_t>(std::count(first.begin(), first.end(), ',')) + 1, '\t');
    const engine::ClassTable pair = engine::readClassTable(first + tabs + "\n");
    const bool namesOne = pair.naming == engine::ColumnNaming::OneNamed && pair.likely.one == 0;
    return {namesOne ? -1 : 0, namesOne ? 0 : -1, engine::likelyCountColumns(table).header};
}

}  // namespace

std::optional<engine::CountColumns> chooseCountColumns(QWidget* parent, const engine::ClassTable& table) {
    QDialog dialog(parent);
    dialog.setObjectName("ColumnChooser");
    dialog.setWindowTitle(NumoraLab::tr("Choose the columns of the counts"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* intro = new QLabel(chooserIntro(table.naming), &dialog);
    intro->setTextFormat(Qt::PlainText);
    intro->setObjectName("Intro");
    intro->setWordWrap(true);
    layout->addWidget(intro);

    const int columns = engine::choosableColumns(table);
    auto* preview = new QTableWidget(static_cast<int>(table.preview.size()), columns, &dialog);
    preview->setObjectName("Preview");
    preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList letters;
    for (int c = 0; c < columns; ++c) letters << NumoraLab::tr("Column %1").arg(c + 1);
    preview->setHorizontalHeaderLabels(letters);
    for (int r = 0; r < static_cast<int>(table.preview.size()); ++r) {
        const auto& row = table.preview[static_cast<std::size_t>(r)];
        for (int c = 0; c < static_cast<int>(row.size()); ++c)
            preview->setItem(r, c, new QTableWidgetItem(shownText(userText(row[static_cast<std::size_t>(c)]))));
    }
    preview->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The platform's smaller font for headers gives way to the dialog's.
    preview->horizontalHeader()->setFont(dialog.font());
    preview->verticalHeader()->setFont(dialog.font());
    layout->addWidget(preview, 1);

    auto* form = new QFormLayout;
    auto* both = new QComboBox(&dialog);
    auto* one = new QComboBox(&dialog);
    both->setObjectName("BothColumn");
    one->setObjectName("OneColumn");
    both->addItems(letters);
    one->addItems(letters);
    // A single column holds one mode's counts: the other mode then has none,
    // and OK can be pressed.
    const bool single = columns == 1;
    if (single) {
        both->addItem(NumoraLab::tr("None"));
        one->addItem(NumoraLab::tr("None"));
    }
    const engine::CountColumns likely = single ? singleColumnGuess(table) : engine::likelyCountColumns(table);
    both->setCurrentIndex(likely.both < 0 ? columns : likely.both);
    one->setCurrentIndex(likely.one < 0 ? columns : likely.one);
    form->addRow(modeName(kBothMove), both);
    form->addRow(modeName(kOneMoves), one);
    auto* header = new QCheckBox(NumoraLab::tr("The first row holds the names of the columns"), &dialog);
    header->setObjectName("Header");
    header->setChecked(likely.header);
    form->addRow(header);
    layout->addLayout(form);
    // Why OK cannot be pressed, while it cannot.
    auto* why = new QLabel(&dialog);
    why->setObjectName("WhyNotOk");
    why->setWordWrap(true);
    layout->addWidget(why);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    const auto check = [&, columns] {
        const bool same = both->currentIndex() == one->currentIndex();
        buttons->button(QDialogButtonBox::Ok)->setEnabled(!same);
        why->setText(!same ? QString()
                     : both->currentIndex() == columns
                         ? NumoraLab::tr("Choose the column of at least one mode.")
                         : NumoraLab::tr("Each mode needs a column of its own: choose two different columns."));
    };
    QObject::connect(both, &QComboBox::currentIndexChanged, &dialog, check);
    QObject::connect(one, &QComboBox::currentIndexChanged, &dialog, check);
    check();
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    dialog.resize(720, 480);
    // Above the window it asks for, even when that window was mapped after it.
    // And only a deliberate OK takes the columns: a Return meant for the file
    // dialog or the terminal, arriving late, must not accept the columns
    // offered first. The button box makes OK the default as it shows, so
    // this comes after.
    dialog.installEventFilter(new ReturnGuard(&dialog));
    QTimer::singleShot(0, &dialog, [&dialog, buttons] {
        for (QAbstractButton* b : buttons->buttons()) {
            if (auto* push = qobject_cast<QPushButton*>(b)) {
                push->setAutoDefault(false);
                push->setDefault(false);
            }
        }
        dialog.raise();
        dialog.activateWindow();
    });
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const auto chosen = [columns](const QComboBox* box) {
        return box->currentIndex() == columns ? -1 : box->currentIndex();
    };
    return engine::CountColumns{chosen(both), chosen(one), header->isChecked()};
}

}  // namespace numora::lab
