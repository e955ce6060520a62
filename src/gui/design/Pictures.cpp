#include "design/Pictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>

QImage Read_Picture(const QString &file)
{
    QImageReader reader(file, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

namespace {
void addPicture(QIcon &icon, const QString &file)
{
    QImage picture = Read_Picture(file);
    if (picture.isNull())
        return;
    // As QIcon::addFile keeps a file: its pixels at their own size, the "@2x" of a name aside.
    picture.setDevicePixelRatio(1.0);
    icon.addPixmap(QPixmap::fromImage(std::move(picture)));
}
} // namespace

QIcon Picture_Icon(const QStringList &files)
{
    QIcon icon;
    const bool dense = qApp && qApp->devicePixelRatio() > 1.0;
    for (const QString &file : files) {
        addPicture(icon, file);
        if (!dense)
            continue;
        const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
        const QString denser = file.left(dot) + QStringLiteral("@2x") + file.mid(dot);
        if (QFile::exists(denser))
            addPicture(icon, denser);
    }
    return icon;
}
