// render-icon: draws an SVG picture as square PNG files at build time, for the desktop's icon
// theme and for the pictures compiled into the program (toolbar, program icon), which then need
// no SVG rendering at start.
// Usage: render-icon <picture.svg> <size>:<file.png>...
// Each file is drawn the way Qt's SVG icon engine draws the picture at that size, so a PNG shows
// what the SVG would have shown there.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[])
{
    // No display is needed (or wanted) at build time.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: render-icon <picture.svg> <size>:<file.png>...\n");
        return 2;
    }
    QSvgRenderer renderer(args.at(1));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "render-icon: cannot read %s\n", qPrintable(args.at(1)));
        return 1;
    }
    for (qsizetype n = 2; n < args.size(); ++n) {
        const QString &target = args.at(n);
        const qsizetype colon = target.indexOf(QLatin1Char(':'));
        bool ok = false;
        const int size = colon > 0 ? target.left(colon).toInt(&ok) : 0;
        const QString file = target.mid(colon + 1);
        if (!ok || size <= 0 || size > 4096 || file.isEmpty()) {
            std::fprintf(stderr, "render-icon: not <size>:<file.png>: %s\n", qPrintable(target));
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            renderer.render(&painter);
        }
        if (!QDir().mkpath(QFileInfo(file).path()) || !image.save(file, "PNG")) {
            std::fprintf(stderr, "render-icon: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
