/*
 * Brings pictures to sRGB through Qt's colour transforms and builds the source space that a BMP
 * header describes. The two converters do not test the space they work from, so NeedsConversion
 * has to be asked first. Both note the source space in *conversion before they touch a pixel, so
 * it is filled in even when memory then runs out. CalibratedSpace turns a header's fixed-point end
 * points and gammas into a space that passes through the same steps as an embedded profile.
 */
#include "formats/ColourSpaceConversion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include <QColorTransform>
#include <QImage>
#include <QList>
#include <QPointF>

#include "files/FileStatus.h"
#include "formats/BmpInfoHeader.h"
#include "picture/DibImage.h"

namespace {

constexpr std::uint32_t CalibratedRgb = 0;

void Record(const QColorSpace& space, ColourConversion* conversion)
{
    if (!conversion)
        return;
    conversion->converted = true;
    const QString description = space.description();
    conversion->from = description.isEmpty() ? "unnamed colour space" : description.toStdString();
}

// One end point's chromaticity, from its CIE XYZ.
QPointF Chromaticity(double x, double y, double z)
{
    const double sum = x + y + z;
    // A sum of zero or less gives the point (0, 0) instead of a division by zero.
    return sum > 0 ? QPointF(x / sum, y / sum) : QPointF();
}

// A gamma of 16.16 fixed point as a transfer table, for channels whose gammas differ.
QList<std::uint16_t> GammaTable(std::uint32_t gamma)
{
    constexpr int Entries = 4096;
    QList<std::uint16_t> table(Entries);
    // Entry i holds the output for an input of i / 4095, scaled to 65535. With gamma 131072, an
    // exponent of 2, entry 2048 is 65535 * 0.2501, or 16392.
    for (int i = 0; i < Entries; ++i)
        table[i] = std::uint16_t(std::lround(65535 * std::pow(double(i) / (Entries - 1), gamma / 65536.0)));
    return table;
}

// The header's end points are the primaries' XYZ at full strength, so white is their sum.
QColorSpace CalibratedSpace(const BmpInfoHeader& info)
{
    const auto& e = info.endpoints;
    // A header that leaves these fields at zero describes no space. The invalid result makes
    // NeedsConversion answer false, so the colours stay as they are.
    if (std::all_of(e.begin(), e.end(), [](std::int32_t v) { return v == 0; }) || info.gammaRed == 0 ||
        info.gammaGreen == 0 || info.gammaBlue == 0)
        return {};
    constexpr double One = 1 << 30; // 2.30 fixed point
    std::array<double, 9> xyz{};
    std::transform(e.begin(), e.end(), xyz.begin(), [](std::int32_t v) { return v / One; });
    const QPointF red = Chromaticity(xyz[0], xyz[1], xyz[2]);
    const QPointF green = Chromaticity(xyz[3], xyz[4], xyz[5]);
    const QPointF blue = Chromaticity(xyz[6], xyz[7], xyz[8]);
    const QPointF white = Chromaticity(xyz[0] + xyz[3] + xyz[6], xyz[1] + xyz[4] + xyz[7], xyz[2] + xyz[5] + xyz[8]);
    QColorSpace space(white, red, green, blue, QColorSpace::TransferFunction::Gamma, info.gammaRed / 65536.0f);
    // Qt 6.4 makes an invalid space of primaries with tables given at once, but not of tables
    // given afterwards.
    if (info.gammaRed != info.gammaGreen || info.gammaGreen != info.gammaBlue)
        space = space.withTransferFunctions(GammaTable(info.gammaRed), GammaTable(info.gammaGreen),
                                            GammaTable(info.gammaBlue));
    if (space.isValid())
        space.setDescription(QStringLiteral("calibrated RGB"));
    return space;
}

} // namespace

bool NeedsConversion(const QColorSpace& space)
{
    return space.isValid() && space != QColorSpace::SRgb;
}

bool ConvertImageToSrgb(QImage& image, ColourConversion* conversion, FileStatus* status)
{
    Record(image.colorSpace(), conversion);
    image.convertToColorSpace(QColorSpace::SRgb);
    return !image.isNull() || Fail(status, FileFault::NoMemory);
}

bool ConvertToSrgb(const QColorSpace& space, DibImage& image, ColourConversion* conversion, FileStatus* status)
{
    Record(space, conversion);
    const QColorTransform toSrgb = space.transformationToColorSpace(QColorSpace::SRgb);
    // The pixels of an 8-bit picture are indices, so mapping the table's entries is enough. Any
    // other depth is handled below as three bytes a pixel.
    if (image.BytesPerPixel() == 1) {
        RgbQuad table[DibImage::ColourTableSize];
        image.GetColourTable(0, DibImage::ColourTableSize, table);
        for (RgbQuad& entry : table) {
            const QRgb mapped = toSrgb.map(qRgb(entry.red, entry.green, entry.blue));
            entry = RgbQuad{std::uint8_t(qBlue(mapped)), std::uint8_t(qGreen(mapped)), std::uint8_t(qRed(mapped)), 0};
        }
        image.SetColourTable(0, DibImage::ColourTableSize, table);
        return true;
    }
    // Qt transforms 32-bit RGB in place and 24-bit only through a copy: a band at a time, in
    // memory order, for every pixel is converted alike.
    constexpr int BandRows = 64;
    const int width = image.Width();
    for (int first = 0; first < image.Height(); first += BandRows) {
        const int rows = std::min(BandRows, image.Height() - first);
        std::uint8_t* bits = image.Bits() + std::ptrdiff_t(first) * image.Stride();
        // The inner QImage only wraps the picture's rows, blue byte first; convertToFormat makes
        // the copy that is transformed. A failure here leaves the earlier bands already converted,
        // so the picture is then a mixture of both spaces.
        QImage band =
            QImage(bits, width, rows, image.Stride(), QImage::Format_BGR888).convertToFormat(QImage::Format_RGB32);
        if (band.isNull())
            return Fail(status, FileFault::NoMemory);
        band.applyColorTransform(toSrgb);
        for (int y = 0; y < rows; ++y) {
            const std::uint8_t* from = band.constScanLine(y);
            std::uint8_t* to = bits + std::ptrdiff_t(y) * image.Stride();
            // An RGB32 pixel lies in little-endian memory as blue, green, red and a filler byte,
            // so its first three bytes are the 24-bit pixel. Padding at the end of a row is not
            // written.
            for (int x = 0; x < width; ++x, from += 4, to += 3)
                std::memcpy(to, from, 3);
        }
    }
    return true;
}

QColorSpace BmpColourSpace(const BmpInfoHeader& info, const QByteArray& profile)
{
    if (info.colourSpaceType == CalibratedRgb)
        return CalibratedSpace(info);
    if (info.colourSpaceType == BmpProfileEmbedded)
        return QColorSpace::fromIccProfile(profile);
    return {};
}
