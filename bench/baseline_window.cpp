// The baseline for the start-up and memory figures: a bare Qt Widgets window
// of the main window's size. With --japanese it also shows one line of
// Japanese in IPA P Gothic, the face any Japanese Qt program on Debian loads.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv) {
    const bool japanese = argc > 1 && std::strcmp(argv[1], "--japanese") == 0;
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(482, 375);
    window.setWindowTitle("baseline");
    if (japanese) {
        QFont font("IPAPGothic");
        font.setPointSize(9);
        QApplication::setFont(font);
        new QLabel(QStringLiteral("２人が動くとき"), &window);
    }
    window.show();
    return QApplication::exec();
}
