// The floor of a command's start: a Qt Core program that makes its application object and exits
// at once. Whatever a command of the program costs beyond it is the command's own work.
#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    return 0;
}
