// A check of a shown top-level window as its user sees it: the window inside
// its screen's available area, no two visible sibling widgets on top of each
// other, no child cut off by its parent, and every text of a label, button,
// group box, tab, combo box and line edit inside its rectangle (measured with
// the widget's own font, word-wrapped labels with their wrapping). Optionally
// a least text size, for text read from the back of a room.
//
// layoutProblems() returns one line per problem, empty when the window is
// sound; a test prints them all at once.
#pragma once

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTextDocument>
#include <QWidget>

namespace numora::test {

struct LayoutRules {
    // Every text at least this many pixels high (the font's pixel size); 0: any.
    double minTextPixels = 0;
};

namespace layout_detail {

inline QString nameOf(const QWidget* w) {
    QString name = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty()) name += QStringLiteral(" \"%1\"").arg(w->objectName());
    if (const auto* label = qobject_cast<const QLabel*>(w); label && !label->text().isEmpty())
        name += QStringLiteral(" [%1]").arg(label->text().left(30));
    if (const auto* button = qobject_cast<const QAbstractButton*>(w); button && !button->text().isEmpty())
        name += QStringLiteral(" [%1]").arg(button->text().left(30));
    return name;
}

inline QString rectText(const QRect& r) {
    return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// Qt's own pieces inside a widget, which lie on top of each other by design.
inline bool isQtInternal(const QWidget* w) { return w->objectName().startsWith(QLatin1String("qt_")); }

// The size the text of a label needs at the label's width.
inline QSize labelTextSize(const QLabel& label, const QRect& room) {
    const QString text = label.text();
    const bool rich =
        label.textFormat() == Qt::RichText || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (rich || label.textFormat() == Qt::MarkdownText) {
        QTextDocument doc;
        doc.setDefaultFont(label.font());
        doc.setDocumentMargin(0);
        if (label.textFormat() == Qt::MarkdownText) doc.setMarkdown(text);
        else doc.setHtml(text);
        if (label.wordWrap()) doc.setTextWidth(room.width());
        // idealWidth: the widest line, a word too long to wrap included. The
        // label lays rich text out a pixel shorter at some scales than a
        // document of its own does: one pixel is not a cut line.
        return {qRound(label.wordWrap() ? doc.idealWidth() : doc.size().width()), qRound(doc.size().height()) - 1};
    }
    const QFontMetrics fm(label.font());
    int flags = Qt::TextShowMnemonic;
    if (label.wordWrap()) flags |= Qt::TextWordWrap;
    const int width = label.wordWrap() ? room.width() : 1 << 20;
    return fm.boundingRect(QRect(0, 0, width, 1 << 20), flags, text).size();
}

inline void checkText(const QWidget* w, QStringList& problems, const LayoutRules& rules) {
    const auto tooSmall = [&](const QFont& font, const QString& what) {
        if (rules.minTextPixels > 0 && QFontInfo(font).pixelSize() < rules.minTextPixels)
            problems << QStringLiteral("%1: %2 is %3 px high, under %4 px")
                            .arg(nameOf(w), what)
                            .arg(QFontInfo(font).pixelSize())
                            .arg(rules.minTextPixels);
    };
    const auto cut = [&](const QString& what, QSize needs, QRect room) {
        if (needs.width() > room.width() || needs.height() > room.height())
            problems << QStringLiteral("%1: %2 needs %3x%4 but has %5x%6")
                            .arg(nameOf(w), what)
                            .arg(needs.width())
                            .arg(needs.height())
                            .arg(room.width())
                            .arg(room.height());
    };
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty()) return;
        const int m = label->margin();
        const QRect room = label->contentsRect().adjusted(m, m, -m, -m);
        cut(QStringLiteral("its text"), labelTextSize(*label, room), room);
        tooSmall(label->font(), QStringLiteral("its text"));
    } else if (const auto* button = qobject_cast<const QPushButton*>(w)) {
        if (button->text().isEmpty()) return;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        cut(QStringLiteral("its text"), QFontMetrics(button->font()).size(Qt::TextShowMnemonic, button->text()), room);
        tooSmall(button->font(), QStringLiteral("its text"));
    } else if (const auto* box = qobject_cast<const QGroupBox*>(w)) {
        if (box->title().isEmpty()) return;
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        option.lineWidth = 1;
        const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        if (!box->rect().contains(title)) problems << QStringLiteral("%1: its title runs out of it").arg(nameOf(w));
        cut(QStringLiteral("its title"), QFontMetrics(box->font()).size(Qt::TextShowMnemonic, box->title()), title);
        tooSmall(box->font(), QStringLiteral("its title"));
    } else if (const auto* tabs = qobject_cast<const QTabBar*>(w)) {
        const QFontMetrics fm(tabs->font());
        for (int i = 0; i < tabs->count(); ++i) {
            const QRect tab = tabs->tabRect(i);
            if (!tabs->rect().contains(tab))
                problems
                    << QStringLiteral("%1: tab %2 (%3) is not all shown").arg(nameOf(w)).arg(i).arg(tabs->tabText(i));
            cut(QStringLiteral("tab %1 (%2)").arg(i).arg(tabs->tabText(i)),
                fm.size(Qt::TextShowMnemonic, tabs->tabText(i)), tab);
        }
        tooSmall(tabs->font(), QStringLiteral("its tabs"));
    } else if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        const QRect room =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        // Every choice, as each one shows there once chosen.
        for (int i = 0; i < combo->count(); ++i)
            cut(QStringLiteral("its choice %1").arg(combo->itemText(i)),
                QFontMetrics(combo->font()).size(0, combo->itemText(i)), room);
        tooSmall(combo->font(), QStringLiteral("its text"));
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
        const QMargins margins = edit->textMargins();
        // A line edit keeps two pixels either side of its text.
        const QRect room = edit->contentsRect().marginsRemoved(margins).adjusted(2, 0, -2, 0);
        const QString text = edit->text().isEmpty() ? edit->placeholderText() : edit->text();
        if (!text.isEmpty()) cut(QStringLiteral("its text"), QFontMetrics(edit->font()).size(0, text), room);
        tooSmall(edit->font(), QStringLiteral("its text"));
    }
}

inline void checkChildren(const QWidget* parent, QStringList& problems, const LayoutRules& rules) {
    QList<const QWidget*> shown;
    for (const QObject* object : parent->children()) {
        const auto* child = qobject_cast<const QWidget*>(object);
        if (child == nullptr || child->isWindow() || !child->isVisible()) continue;
        shown << child;
    }
    // The contents of a scroll area may be larger than its viewport: it scrolls.
    const auto* area =
        parent->parentWidget() ? qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()) : nullptr;
    const bool scrolls = area != nullptr && area->viewport() == parent;
    for (int i = 0; i < shown.size(); ++i) {
        const QWidget* child = shown[i];
        if (!scrolls && !parent->rect().contains(child->geometry()))
            problems << QStringLiteral("%1 at %2 is cut off by %3 (%4)")
                            .arg(nameOf(child), rectText(child->geometry()), nameOf(parent), rectText(parent->rect()));
        for (int j = i + 1; j < shown.size(); ++j) {
            const QWidget* other = shown[j];
            if (isQtInternal(child) || isQtInternal(other)) continue;
            if (child->geometry().intersects(other->geometry()))
                problems << QStringLiteral("%1 at %2 overlaps %3 at %4")
                                .arg(nameOf(child), rectText(child->geometry()), nameOf(other),
                                     rectText(other->geometry()));
        }
        checkText(child, problems, rules);
        checkChildren(child, problems, rules);
    }
}

}  // namespace layout_detail

// The problems of window (shown, top-level) as one line each.
inline QStringList layoutProblems(const QWidget& window, const LayoutRules& rules = {}) {
    QStringList problems;
    if (!window.isVisible()) return {QStringLiteral("%1 is not shown").arg(layout_detail::nameOf(&window))};
    if (const QScreen* screen = window.screen()) {
        // At a scale above 1, an odd number of the screen's own pixels rounds
        // to one more of the window's.
        const int rounding = screen->devicePixelRatio() > 1 ? 1 : 0;
        const QRect available = screen->availableGeometry().adjusted(-rounding, -rounding, rounding, rounding);
        if (!available.contains(window.frameGeometry()))
            problems << QStringLiteral("%1 with its frame at %2 is not inside the screen's available area %3")
                            .arg(layout_detail::nameOf(&window), layout_detail::rectText(window.frameGeometry()),
                                 layout_detail::rectText(available));
    }
    layout_detail::checkText(&window, problems, rules);
    layout_detail::checkChildren(&window, problems, rules);
    return problems;
}

}  // namespace numora::test
