#include "PatternPicture.h"

#include <cstdint>
#include <utility>

#include <QFile>

#include "formats/BmpWriter.h"

namespace {

// Steps of odd sizes: a step of one pixel never brings a component round to its value again.
int Red(int x, int y)
{
    return (x * 37 + y * 11) & 255;
}

int Green(int x, int y)
{
    return (x * 5 + y * 73) & 255;
}

// A step of one pixel changes x ^ y by an odd number, which 29 keeps odd.
int Blue(int x, int y)
{
    return ((x ^ y) * 29 + 128) & 255;
}

int Fourth(int x, int y)
{
    return (x * 3 + y * 7 + 1) & 255;
}

// 1 to 255: entry 0 stays unused.
int Index(int x, int y)
{
    return 1 + (x * 3 + y * 7) % 255;
}

// Another picture is this one moved, by a step that changes red, green and the index at every
// pixel.
std::pair<int, int> Moved(int x, int y, int variant)
{
    return {x + 7 * variant, y + 3 * variant};
}

// Entries of distinct colours, none white but entry 0; another picture's differ in blue.
void MakeColourTable(DibImage& image, int variant)
{
    RgbQuad table[DibImage::ColourTableSize];
    table[0] = RgbQuad{255, 255, 255, 0};
    for (int i = 1; i < DibImage::ColourTableSize; ++i)
        table[i] = RgbQuad{std::uint8_t(i + 29 * variant), std::uint8_t(i * 5), std::uint8_t(255 - i), 0};
    image.SetColourTable(0, DibImage::ColourTableSize, table);
}

} // namespace

QRgb PatternColour(int x, int y, int variant)
{
    const auto [px, py] = Moved(x, y, variant);
    return qRgb(Red(px, py), Green(px, py), Blue(px, py));
}

bool MakePatternPicture(DibImage& image, int width, int height, int depth, int variant)
{
    if (!image.Create(width, height, depth))
        return false;
    if (depth == 1)
        MakeColourTable(image, variant);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.Row(y) + depth * x;
            const auto [px, py] = Moved(x, y, variant);
            if (depth == 1) {
                p[0] = std::uint8_t(Index(px, py));
                continue;
            }
            p[0] = std::uint8_t(Blue(px, py));
            p[1] = std::uint8_t(Green(px, py));
            p[2] = std::uint8_t(Red(px, py));
            if (depth == 4)
                p[3] = std::uint8_t(Fourth(px, py));
        }
    return true;
}

bool WritePatternPicture(const QString& path, int width, int height, int depth)
{
    DibImage image;
    return MakePatternPicture(image, width, height, depth) && WriteBmp(image, QFile::encodeName(path).constData());
}
