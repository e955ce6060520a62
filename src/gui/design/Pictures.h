// The pictures compiled into the program (the PNG files of its resources): their pixels from the
// table decoded at build time (CompiledPictures.h), any other file with Qt's own PNG reader. A
// reader left to find a file's format first asks every image-format plug-in whether it takes the
// file, and so loads them all, with the libraries they link (JPEG, SVG), at the first picture the
// program reads; these files are known to be PNG.
#pragma once

#include <QIcon>
#include <QImage>
#include <QStringList>

// One PNG file of the resources, the image Qt's PNG reader gives of it; a null image when it
// cannot be read.
QImage Read_Picture(const QString &file);

// An icon of the files given, one size each, as QIcon(file) makes it of each of them: on a
// screen of more than one device pixel to the point the file's "@2x" version is added too.
QIcon Picture_Icon(const QStringList &files);
