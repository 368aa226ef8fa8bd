#pragma once

#include <QPoint>
#include <QRgb>

#include "picture/DibImage.h"

// The colour a pixel of a picture of any depth shows: an 8-bit one's through its colour table.
QRgb PixelColour(const DibImage& image, QPoint at);
