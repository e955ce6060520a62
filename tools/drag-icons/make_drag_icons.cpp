// Draws the drag cursors of the name boxes at 32 x 32 pixels and writes them:
//   DRAG.ICO   a sheet with a plus: the row will be dropped here (resources/beside/)
//   DRAG2.ICO  a no-entry sign: no drop here (resources/beside/)
//   drag.png   the built-in picture shown until the first drag-over (resources/qrc/drag/)
// Usage: make_drag_icons <beside folder> <qrc drag folder>. Run by make-drag-icons.sh.
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {
QImage canvas()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// A drag cursor's hot spot is the middle of its picture (Qt makes the cursor so), so each
// picture is drawn around the point (16, 16) and has no arrow of its own.

// A sheet standing for a roster row, with two lines of "text".
void drawSheet(QPainter &p)
{
    QPainterPath sheet;
    sheet.moveTo(7, 3);
    sheet.lineTo(20, 3);
    sheet.lineTo(25, 8);
    sheet.lineTo(25, 29);
    sheet.lineTo(7, 29);
    sheet.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPath(sheet);
    p.drawLine(QPointF(20, 3), QPointF(20, 8));
    p.drawLine(QPointF(20, 8), QPointF(25, 8));
    p.setPen(QPen(QColor(128, 128, 128), 1));
    p.drawLine(QPointF(10, 8), QPointF(17, 8));
    p.drawLine(QPointF(10, 11), QPointF(22, 11));
}

// DRAG.ICO: the sheet with a green plus in its middle: the copy lands here.
QImage dropHere()
{
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawSheet(p);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(0, 160, 0));
    QPainterPath upright;
    upright.addRect(QRectF(13.5, 13.5, 5, 13));
    QPainterPath across;
    across.addRect(QRectF(9.5, 17.5, 13, 5));
    p.drawPath(upright.united(across));
    return image;
}

// DRAG2.ICO: a no-entry sign: no drop here.
QImage noDrop()
{
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(200, 0, 0));
    p.drawEllipse(QRectF(3.5, 3.5, 25, 25));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 14, 16, 4));
    return image;
}

// The built-in picture: the sheet with a blue arrow across it: a row on its way.
QImage builtIn()
{
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawSheet(p);
    p.setPen(QPen(QColor(0, 0, 160), 2.5));
    p.drawLine(QPointF(9, 20), QPointF(22, 20));
    p.drawLine(QPointF(18, 16), QPointF(22, 20));
    p.drawLine(QPointF(18, 24), QPointF(22, 20));
    return image;
}

bool write(const QImage &image, const QString &path, const char *format)
{
    QImageWriter writer(path, format);
    if (writer.write(image))
        return true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
    return false;
}
} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <beside folder> <qrc drag folder>\n", argv[0]);
        return 2;
    }
    const QString beside = QString::fromLocal8Bit(argv[1]);
    const QString qrc = QString::fromLocal8Bit(argv[2]);
    const bool ok = write(dropHere(), beside + QStringLiteral("/DRAG.ICO"), "ico") &&
                    write(noDrop(), beside + QStringLiteral("/DRAG2.ICO"), "ico") &&
                    write(builtIn(), qrc + QStringLiteral("/drag.png"), "png");
    return ok ? 0 : 1;
}
