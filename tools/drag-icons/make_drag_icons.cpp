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

// The pointer's arrow in the top left corner, where the cursor's hot spot is.
void drawArrow(QPainter &p)
{
    QPainterPath arrow;
    arrow.moveTo(1, 1);
    arrow.lineTo(1, 15);
    arrow.lineTo(4.5, 11.5);
    arrow.lineTo(7, 17);
    arrow.lineTo(9, 16);
    arrow.lineTo(6.5, 10.5);
    arrow.lineTo(11, 10.5);
    arrow.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPath(arrow);
}

void drawSheet(QPainter &p)
{
    QPainterPath sheet;
    sheet.moveTo(12, 9);
    sheet.lineTo(24, 9);
    sheet.lineTo(29, 14);
    sheet.lineTo(29, 30);
    sheet.lineTo(12, 30);
    sheet.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPath(sheet);
    p.drawLine(QPointF(24, 9), QPointF(24, 14));
    p.drawLine(QPointF(24, 14), QPointF(29, 14));
    // Two lines of "text" on the sheet: a row of the roster.
    p.setPen(QPen(QColor(128, 128, 128), 1));
    p.drawLine(QPointF(15, 13), QPointF(21, 13));
    p.drawLine(QPointF(15, 16), QPointF(26, 16));
}

QImage dropHere()
{
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawSheet(p);
    // A green plus on the sheet: the copy lands here.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 128, 0));
    p.drawRect(QRectF(19, 19, 3, 9));
    p.drawRect(QRectF(16, 22, 9, 3));
    drawArrow(p);
    return image;
}

QImage noDrop()
{
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A red disc with a white bar: no entry.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(200, 0, 0));
    p.drawEllipse(QRectF(9.5, 9.5, 21, 21));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(13, 18.5, 14, 4));
    drawArrow(p);
    return image;
}

QImage builtIn()
{
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawSheet(p);
    // A blue arrow across the sheet: the row is on its way.
    p.setPen(QPen(QColor(0, 0, 160), 2));
    p.drawLine(QPointF(15, 24), QPointF(25, 24));
    p.drawLine(QPointF(22, 21), QPointF(25, 24));
    p.drawLine(QPointF(22, 27), QPointF(25, 24));
    drawArrow(p);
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
