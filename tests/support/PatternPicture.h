#pragma once

#include <QRgb>
#include <QString>

#include "picture/DibImage.h"

// The picture the tests draw, process and write when any pattern will do: every pixel differs
// from its four neighbours in red, green and blue, so that a lost, shifted or turned pixel shows.
// `variant` makes another such picture, different at every pixel and in its colour table, for
// tests that need two.

// The colour of pixel (x, y) of a picture of 3 or 4 bytes a pixel.
QRgb PatternColour(int x, int y, int variant = 0);

// Makes the picture at 1, 3 or 4 bytes a pixel; false when it cannot be made. At 4 bytes the
// fourth, which nothing shows, carries a pattern too, so that a copy that drops it shows. At 1
// byte the indices differ from their neighbours and never use entry 0 of a colour table of the
// picture's own, which is white: a row blanked to zero bytes shows.
bool MakePatternPicture(DibImage& image, int width, int height, int depth = 3, int variant = 0);

// The picture written as an uncompressed BMP file; false when it cannot be.
bool WritePatternPicture(const QString& path, int width, int height, int depth = 3);
