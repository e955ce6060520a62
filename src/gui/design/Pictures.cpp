#include "design/Pictures.h"

#include "design/CompiledPictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>

namespace {
const CompiledPicture *compiledPicture(const QString &file)
{
    for (const CompiledPicture &picture : Compiled_Pictures()) {
        if (file == QStringView(picture.file))
            return &picture;
    }
    return nullptr;
}
} // namespace

QImage Read_Picture(const QString &file)
{
    if (const CompiledPicture *compiled = compiledPicture(file)) {
        // The table's pixels themselves, not a copy: they stay as long as the program.
        QImage image(reinterpret_cast<const uchar *>(compiled->pixels), compiled->width,
                     compiled->height, compiled->width * 4, QImage::Format(compiled->format));
        image.setDevicePixelRatio(compiled->devicePixelRatio);
        return image;
    }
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
        if (compiledPicture(denser) || QFile::exists(denser))
            addPicture(icon, denser);
    }
    return icon;
}
