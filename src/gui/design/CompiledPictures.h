// The program's PNG pictures as their pixels, decoded at build time by picture-table exactly as
// Qt's PNG reader decodes the files (the table is made from them), so that nothing is decoded at
// start.
#pragma once

#include <QtGlobal>

#include <span>

struct CompiledPicture
{
    const char16_t *file; // the resource name, ":/toolbar/01-save.png"
    int width;
    int height;
    int format; // a QImage::Format of 32 bits to the pixel
    int devicePixelRatio;
    const quint32 *pixels; // width * height, line after line
};

// Every picture of the resources, made at build time (generated/CompiledPictureTable.cpp).
std::span<const CompiledPicture> Compiled_Pictures();
