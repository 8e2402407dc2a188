// What the program's two fixed windows share: the rule drawn under the row of
// buttons, and closing through the window frame reported as a signal.
#pragma once

#include <QWidget>

namespace numora {

class FormWindow : public QWidget {
    Q_OBJECT
public:
    // The rule runs at 360 twips down, from the left edge to ruleRightTwips.
    explicit FormWindow(int ruleRightTwips, QWidget* parent = nullptr);

signals:
    // The user closed the window through its frame; the window has hidden.
    void closedByFrame();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    int ruleRightTwips_;
};

}  // namespace numora
