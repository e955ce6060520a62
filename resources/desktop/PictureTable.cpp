// picture-table: decodes the program's PNG pictures at build time into a C++ source, so that the
// program finds their pixels compiled in and decodes no PNG at start.
// Usage: picture-table <output.cpp> <resource name>=<file.png>...
// Each file is read as the program would read it (Qt's PNG reader, named and not guessed), and its
// pixels, format and device pixel ratio are written as they come: a picture from the table is the
// very image the reader gives. Only 32-bit pictures without a colour space are taken, the kind
// render-icon writes; anything else stops the build, as the table could not hold it exactly.
#include <QColorSpace>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>

#include <cstdio>

namespace {
// Says what went wrong; false, for the callers that return it.
bool fail(const char *what, const QString &about)
{
    std::fprintf(stderr, "picture-table: %s: %s\n", what, qPrintable(about));
    return false;
}

bool appendPicture(QByteArray &arrays, QByteArray &entries, int index, const QString &name,
                   const QString &file)
{
    QImageReader reader(file, "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (image.isNull())
        return fail("cannot read", file);
    if (image.depth() != 32 || !image.colorTable().isEmpty() || image.colorSpace().isValid())
        return fail("not a 32-bit picture without a colour space", file);
    if (image.devicePixelRatio() != qRound(image.devicePixelRatio()))
        return fail("a device pixel ratio that is not whole", file);

    const QByteArray array = "p" + QByteArray::number(index);
    arrays += "alignas(16) const quint32 " + array + "[] = {";
    int column = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const quint32 *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            arrays += (column++ % 8 == 0) ? "\n    " : " ";
            arrays += "0x" + QByteArray::number(line[x], 16).rightJustified(8, '0') + "u,";
        }
    }
    arrays += "\n};\n";
    entries += "    {u\"" + name.toUtf8() + "\", " + QByteArray::number(image.width()) + ", " +
               QByteArray::number(image.height()) + ", " + QByteArray::number(int(image.format())) +
               ", " + QByteArray::number(qRound(image.devicePixelRatio())) + ", " + array + "},\n";
    return true;
}
} // namespace

int main(int argc, char *argv[])
{
    // No display is needed (or wanted) at build time.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: picture-table <output.cpp> <resource name>=<file.png>...\n");
        return 2;
    }
    QByteArray arrays;
    QByteArray entries;
    for (qsizetype n = 2; n < args.size(); ++n) {
        const qsizetype equals = args.at(n).indexOf(QLatin1Char('='));
        const QString name = args.at(n).left(equals);
        if (equals <= 0 || name.contains(QLatin1Char('"')) || name.contains(QLatin1Char('\\'))) {
            fail("not <resource name>=<file.png>", args.at(n));
            return 2;
        }
        if (!appendPicture(arrays, entries, int(n - 2), name, args.at(n).mid(equals + 1)))
            return 1;
    }

    QSaveFile out(args.at(1));
    if (!out.open(QIODevice::WriteOnly)) {
        fail("cannot write", args.at(1));
        return 1;
    }
    out.write(
        "// Made by picture-table at build time from the program's PNG pictures. Not edited.\n"
        "#include \"design/CompiledPictures.h\"\n\n"
        "namespace {\n" +
        arrays + "\nconst CompiledPicture Pictures[] = {\n" + entries +
        "};\n} // namespace\n\n"
        "std::span<const CompiledPicture> Compiled_Pictures()\n{\n"
        "    return Pictures;\n}\n");
    if (!out.commit()) {
        fail("cannot write", args.at(1));
        return 1;
    }
    return 0;
}
