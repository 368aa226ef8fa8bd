#pragma once

#include <QImage>

class DibImage;

// Pictures that show the programs' effects well, drawn at any size.
namespace SamplePictures {

// Eight vertical bars (white, yellow, cyan, green, magenta, red, blue, black) at the given
// amplitude in percent.
QImage ColourBars(int width, int height, int percent);
// Hue across, saturation down (full at the top), full value.
QImage HueSaturationSweep(int width, int height);
// Fine coloured text of several sizes on contrasting grounds.
QImage ColouredText(int width, int height);
// Concentric rings whose frequency rises towards the edges, in two colours.
QImage ZonePlate(int width, int height);
// A photo-like synthetic scene: sky, sun, hills, a striped house and a sign.
QImage Scene(int width, int height);

// The picture as a DibImage of 3 or 4 bytes per pixel, or of 1 with a colour table: one entry
// per colour when it has at most 256, else a 6 x 6 x 6 cube with error diffusion.
bool ToDibImage(const QImage& picture, int bytesPerPixel, DibImage& image);

} // namespace SamplePictures
