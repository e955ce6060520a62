// baseline-label: the floor of any Japanese window, as a yardstick for the program's start-up:
// a window of the main window's size that shows one Japanese label in IPAGothic, so that Qt,
// the platform and fontconfig with a Japanese face are paid and nothing else. It links only
// Qt; bench_startup starts it with its first-paint probe.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Kiroda for Windows"));
    auto *label = new QLabel(QStringLiteral("コンピュータ名"), &window);
    QFont font(QStringLiteral("IPAGothic"));
    font.setPointSizeF(11.25);
    label->setFont(font);
    window.setCentralWidget(label);
    window.setFixedSize(727, 565);
    window.show();
    return QApplication::exec();
}
