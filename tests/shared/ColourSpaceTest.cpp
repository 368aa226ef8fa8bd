// Pictures whose files say what their colours mean open converted to sRGB; the others as stored.
// Expected colours come from Qt's own conversion of the same colours, or from known values.
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColorSpace>
#include <QColorTransform>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include "files/FileStatus.h"
#include "formats/BmpInfoHeader.h"
#include "formats/ColourSpaceConversion.h"
#include "formats/PictureFile.h"
#include "picture/DibImage.h"
#include "Fixtures.h"
#include "PixelColour.h"

namespace {

// Sample gives this colour to all pixels except the first five of the top row, so tests look for
// it at (7, 7), or at (7, 0) in one-row pictures.
constexpr QRgb Brick = qRgb(200, 100, 50);

Bytes ToBytes(const QByteArray& data)
{
    return Bytes(data.begin(), data.end());
}

// The image's colour space goes into the file where the format can carry one, which is how tagged
// files are made here. A failed write is reported by the EXPECT, and the caller still gets
// whatever bytes were produced.
Bytes Encode(const QImage& image, const char* format)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(100); // WebP then is lossless
    EXPECT_TRUE(writer.write(image)) << format;
    return ToBytes(data);
}

// A picture of the brick colour beside colours at the edge of the gamut and greys.
QImage Sample(QImage::Format format)
{
    // Call this with a 32-bit format and convert afterwards, as the tests do. In an indexed image
    // setPixel takes a table index instead of a colour.
    QImage image(8, 8, format);
    image.fill(Brick);
    const QRgb others[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(30, 30, 30), qRgb(250, 250, 250)};
    for (int i = 0; i < 5; ++i)
        image.setPixel(i, 0, others[i]);
    return image;
}

// Qt's own decode of the file, converted to sRGB when asked.
QImage QtDecode(const std::string& path, bool toSrgb)
{
    // A file Qt cannot read gives a null image of size 0 x 0, which then fails the size check in
    // SamePixels.
    QImage image = QImageReader(QString::fromStdString(path)).read();
    if (toSrgb)
        image.convertToColorSpace(QColorSpace::SRgb);
    // Reducing to 8 bits per channel comes last, so a 16-bit picture is converted to sRGB at its
    // full depth.
    return image.convertToFormat(QImage::Format_RGB32);
}

::testing::AssertionResult SamePixels(const DibImage& image, const QImage& expected, int tolerance = 0)
{
    // Sizes must agree before the loops, since they walk the first image's size and expected.pixel
    // needs coordinates inside the second.
    if (image.Width() != expected.width() || image.Height() != expected.height())
        return ::testing::AssertionFailure() << "size " << image.Width() << "x" << image.Height();
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            // Compares red, green and blue separately and leaves alpha out. The first pixel beyond
            // the tolerance ends the search and is the one reported.
            const QRgb got = PixelColour(image, {x, y});
            const QRgb want = expected.pixel(x, y);
            if (std::abs(qRed(got) - qRed(want)) > tolerance || std::abs(qGreen(got) - qGreen(want)) > tolerance ||
                std::abs(qBlue(got) - qBlue(want)) > tolerance)
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << qRed(got) << " " << qGreen(got) << " " << qBlue(got)
                       << ", expected " << qRed(want) << " " << qGreen(want) << " " << qBlue(want);
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Near(QRgb got, QRgb want)
{
    // Allows one step per channel for rounding: against a wanted red of 215, 214 and 216 pass and
    // 217 fails.
    if (std::abs(qRed(got) - qRed(want)) <= 1 && std::abs(qGreen(got) - qGreen(want)) <= 1 &&
        std::abs(qBlue(got) - qBlue(want)) <= 1)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << qRed(got) << " " << qGreen(got) << " " << qBlue(got) << ", expected "
                                         << qRed(want) << " " << qGreen(want) << " " << qBlue(want);
}

struct Opened {
    bool ok = false;
    DibImage image;
    FileStatus status;
    // Starts out claiming a conversion from "stale", so a load that left this untouched would fail
    // the tests that expect no conversion and an empty name.
    ColourConversion conversion{true, "stale"};
};

// Fills one object with all the results, so a test can check the picture, the status and the
// conversion report of the same load.
void Open(const std::string& path, Opened& opened)
{
    opened.ok = OpenPictureFile(path.c_str(), opened.image, &opened.status, &opened.conversion);
}

// Tagged pictures through Qt's readers: every path of the importer (in place, alpha, 16 bits,
// a colour table) and every format that carries a profile.
struct TaggedCase {
    const char* name;
    // Serves both as Qt's writer name and as the extension of the temporary file.
    const char* format;
    QColorSpace::NamedColorSpace space;
    QImage::Format pixels;
    QRgb brickInSrgb; // known values; 0 for lossy files
};

// Each case is checked twice where possible: against Qt's conversion of the same file, and against
// a fixed value that does not depend on that conversion.
class TaggedPicture : public ::testing::TestWithParam<TaggedCase> {};

TEST_P(TaggedPicture, OpensInSrgb)
{
    const TaggedCase& c = GetParam();
    // The pixel format is changed before the colour space is set. setColorSpace only labels the
    // image, so the stored numbers stay 200, 100, 50 and now mean a colour in the case's space.
    QImage source = Sample(QImage::Format_RGB32).convertToFormat(c.pixels);
    source.setColorSpace(QColorSpace(c.space));
    const std::string path = WriteTempFile(std::string(c.name) + "." + c.format, Encode(source, c.format));
    Opened opened;
    Open(path, opened);
    ASSERT_TRUE(opened.ok) << opened.status.Text();
    EXPECT_TRUE(SamePixels(opened.image, QtDecode(path, true)));
    // Zero can mark a missing value because qRgb sets alpha to 255, so even black is not zero.
    if (c.brickInSrgb) {
        // (7, 7) lies outside the five special pixels and is brick in every sample.
        EXPECT_TRUE(Near(PixelColour(opened.image, {7, 7}), c.brickInSrgb));
    }
    EXPECT_TRUE(opened.conversion.converted);
    // The reported name is expected to be the space's own description, not the case's name.
    EXPECT_EQ(opened.conversion.from, QColorSpace(c.space).description().toStdString());
}

// What 200, 100, 50 becomes when read as Display P3 and shown in sRGB. The red rises and the other
// two fall, because P3's primaries are more saturated.
constexpr QRgb BrickFromP3 = qRgb(215, 93, 31);
constexpr QRgb BrickFromAdobe = qRgb(227, 100, 42);

INSTANTIATE_TEST_SUITE_P(
    Formats, TaggedPicture,
    ::testing::Values(TaggedCase{"p3_png", "png", QColorSpace::DisplayP3, QImage::Format_RGB32, BrickFromP3},
                      TaggedCase{"adobe_png", "png", QColorSpace::AdobeRgb, QImage::Format_RGB32, BrickFromAdobe},
                      TaggedCase{"p3_alpha_png", "png", QColorSpace::DisplayP3, QImage::Format_ARGB32, BrickFromP3},
                      TaggedCase{"p3_16bit_png", "png", QColorSpace::DisplayP3, QImage::Format_RGBX64, BrickFromP3},
                      TaggedCase{"p3_indexed_png", "png", QColorSpace::DisplayP3, QImage::Format_Indexed8, BrickFromP3},
                      TaggedCase{"p3_jpeg", "jpeg", QColorSpace::DisplayP3, QImage::Format_RGB32, 0},
                      TaggedCase{"adobe_jpeg", "jpeg", QColorSpace::AdobeRgb, QImage::Format_RGB32, 0},
                      TaggedCase{"p3_tiff", "tiff", QColorSpace::DisplayP3, QImage::Format_RGB32, BrickFromP3},
                      TaggedCase{"adobe_webp", "webp", QColorSpace::AdobeRgb, QImage::Format_RGB32, BrickFromAdobe}),
    [](const auto& info) { return std::string(info.param.name); });

// Colours outside sRGB are clipped: P3's primaries become sRGB's.
TEST(ColourSpace, ClipsWhatSrgbCannotShow)
{
    // Sample puts pure red, green and blue at x = 0, 1 and 2 of the top row. Labelled as P3 they
    // lie outside sRGB, so channels that come out below 0 or above 255 have to stop at those
    // limits.
    QImage source = Sample(QImage::Format_RGB32);
    source.setColorSpace(QColorSpace::DisplayP3);
    Opened opened;
    Open(WriteTempFile("clipped.png", Encode(source, "png")), opened);
    ASSERT_TRUE(opened.ok) << opened.status.Text();
    EXPECT_EQ(PixelColour(opened.image, {0, 0}), qRgb(255, 0, 0));
    EXPECT_EQ(PixelColour(opened.image, {1, 0}), qRgb(0, 255, 0));
    EXPECT_EQ(PixelColour(opened.image, {2, 0}), qRgb(0, 0, 255));
}

// The CRC that PNG chunks carry, worked out bit by bit from the lowest bit up. It starts from all
// ones and is inverted at the end, so empty input gives 0. Speed does not matter for the small
// chunks made here.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = crc & 1 ? 0xEDB88320 ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

// Highest byte first, as PNG stores its numbers: 0x01020304 is appended as 01 02 03 04.
void PutBig32(Bytes& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(value >> shift));
}

// Lowest byte first, as BMP and WebP's RIFF container store theirs: 0x01020304 is appended as 04
// 03 02 01.
void PutLittle32(Bytes& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(std::uint8_t(value >> shift));
}

// The PNG with a chunk put right after its header chunk.
Bytes WithPngChunk(Bytes png, const char* type, const Bytes& data)
{
    // A chunk is length, type, data and CRC. The type must have at least four characters, of which
    // exactly four are copied.
    Bytes chunk;
    // The length counts the data alone, without the type or the CRC.
    PutBig32(chunk, std::uint32_t(data.size()));
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    // The CRC covers type and data but not the length, hence the four bytes skipped at the front.
    PutBig32(chunk, Crc32(chunk.data() + 4, chunk.size() - 4));
    // The signature takes 8 bytes and the header chunk 25: length 4, type 4, data 13, CRC 4. The
    // PNG passed in must therefore have at least 33 bytes. Colour profile chunks have to stand
    // before the image data, which this position ensures.
    constexpr std::ptrdiff_t AfterHeader = 8 + 25;
    png.insert(png.begin() + AfterHeader, chunk.begin(), chunk.end());
    return png;
}

// Display P3's profile with its red primary's tag renamed: well formed, but no longer a
// profile Qt can use.
QByteArray DamagedProfile()
{
    QByteArray profile = QColorSpace(QColorSpace::DisplayP3).iccProfile();
    // Finds the first mention of the tag, which is its entry in the table after the 128-byte
    // profile header. Only that name changes, so sizes and offsets in the profile still agree.
    const qsizetype tag = profile.indexOf("rXYZ");
    EXPECT_GT(tag, 128);
    profile[tag] = 'x';
    // Makes sure that Qt does turn the profile down. Otherwise the tests built on it would be
    // testing a usable profile.
    EXPECT_FALSE(QColorSpace::fromIccProfile(profile).isValid());
    return profile;
}

Bytes PngWithProfile(const QImage& image, const QByteArray& profile)
{
    // The chunk's data begins with a profile name, the zero that ends it, and a zero for the
    // compression method. The zlib stream follows directly.
    Bytes data = {'P', '3', 0, 0};
    // qCompress puts a four-byte uncompressed length before the zlib stream, and PNG has no place
    // for it.
    const QByteArray deflated = qCompress(profile).mid(4); // without Qt's length
    data.insert(data.end(), deflated.begin(), deflated.end());
    return WithPngChunk(Encode(image, "png"), "iCCP", data);
}

// A BMP with a 108- or 124-byte header, 24 bits (the sample's top row) or 8 bits (a colour
// table of those colours), and the profile after the pixels.
struct Bmp {
    // Only the 124-byte header has room for the profile's offset and size, so pictures with an
    // embedded profile keep this default.
    int headerSize = 124;
    int bits = 24;
    // Zero means calibrated RGB, the kind that goes by the end points and gammas below. With all
    // of those zero too, the colours are expected to open as stored.
    std::uint32_t colourSpaceType = 0;
    // Three numbers per primary, in the order red, green, blue, as Endpoints makes them.
    std::array<std::int32_t, 9> endpoints{};
    std::uint32_t gammas[3] = {};
    QByteArray profile;
    std::uint32_t profileSizeCut = 0; // bytes the header claims past the file's end
};

constexpr std::uint32_t SrgbType = 0x73524742, WindowsType = 0x57696E20;

// The five special colours come first and brick fills x = 5 to 7. Both depths of BMP and the
// expected pictures are built from this list, so they agree pixel for pixel.
QList<QRgb> BmpColours()
{
    const QImage sample = Sample(QImage::Format_RGB32);
    QList<QRgb> colours;
    for (int x = 0; x < sample.width(); ++x)
        colours.push_back(sample.pixel(x, 0));
    return colours;
}

// Lays out the file header, info header, colour table if any, one row of pixels and the profile.
// With 24 bits and a 124-byte header the pixels begin at 14 + 124 = 138, take 8 x 3 = 24 bytes,
// and the profile begins at 162.
Bytes Encode(const Bmp& bmp)
{
    const QList<QRgb> colours = BmpColours();
    const int width = int(colours.size());
    // Four bytes per entry, for the full table, although only the first eight entries are used.
    const std::uint32_t tableBytes = bmp.bits == 8 ? 4 * DibImage::ColourTableSize : 0;
    const std::uint32_t rowBytes = std::uint32_t(DibImage::PaddedRowBytes(width, bmp.bits / 8));
    const std::uint32_t pixelOffset = 14 + std::uint32_t(bmp.headerSize) + tableBytes;
    BmpInfoHeader info;
    info.headerSize = std::uint32_t(bmp.headerSize);
    info.width = width;
    info.height = 1;
    info.planes = 1;
    info.bitsPerPixel = std::uint16_t(bmp.bits);
    info.imageSize = rowBytes;
    info.colourSpaceType = bmp.colourSpaceType;
    info.endpoints = bmp.endpoints;
    info.gammaRed = bmp.gammas[0];
    info.gammaGreen = bmp.gammas[1];
    info.gammaBlue = bmp.gammas[2];
    // The offset counts from the start of the info header, not of the file, hence the 14 taken
    // off: a profile at byte 162 is entered as 148.
    info.profileData = pixelOffset + rowBytes - 14;
    // With profileSizeCut at 1 the header claims one byte more than the profile has, and the claim
    // ends one byte past the file.
    info.profileSize = std::uint32_t(bmp.profile.size()) + bmp.profileSizeCut;
    // Large enough for any header size Store may write; only headerSize bytes of it go into the
    // file.
    std::uint8_t header[BmpInfoHeader::LargestSize];
    info.Store(header);

    Bytes file = {'B', 'M'};
    // The true file size, without profileSizeCut, so the profile's own size is the only field that
    // disagrees with the file.
    PutLittle32(file, pixelOffset + rowBytes + std::uint32_t(bmp.profile.size()));
    PutLittle32(file, 0);
    PutLittle32(file, pixelOffset);
    file.insert(file.end(), header, header + bmp.headerSize);
    if (bmp.bits == 8) {
        for (int i = 0; i < DibImage::ColourTableSize; ++i) {
            // Entries beyond the picture's colours are black. BMP stores blue first, then green,
            // red and a zero byte.
            const QRgb c = i < width ? colours[i] : 0;
            file.insert(file.end(), {std::uint8_t(qBlue(c)), std::uint8_t(qGreen(c)), std::uint8_t(qRed(c)), 0});
        }
    }
    // In 8 bits, pixel x holds index x, and entry x holds colour x, so both depths show the same
    // picture.
    for (int x = 0; x < width; ++x) {
        if (bmp.bits == 8)
            file.push_back(std::uint8_t(x));
        else
            file.insert(file.end(), {std::uint8_t(qBlue(colours[x])), std::uint8_t(qGreen(colours[x])),
                                     std::uint8_t(qRed(colours[x]))});
    }
    // Pads the row to its full length. Eight pixels already make a multiple of four in either
    // depth, so this adds nothing until the number of colours changes.
    file.resize(pixelOffset + rowBytes, 0);
    file.insert(file.end(), bmp.profile.begin(), bmp.profile.end());
    return file;
}

// Published RGB to XYZ matrices (D65), a column per primary, in 2.30 fixed point.
std::array<std::int32_t, 9> Endpoints(const double (&xyz)[9])
{
    // The 2.30 format keeps 30 bits after the point: 0.4124 becomes 442,811,128. A signed 32-bit
    // value reaches just under 2, enough for the largest entry here, 1.0439.
    std::array<std::int32_t, 9> fixed{};
    for (int i = 0; i < 9; ++i)
        fixed[std::size_t(i)] = std::int32_t(std::lround(xyz[i] * (1 << 30)));
    return fixed;
}

// Listed by primary, not by row: the first three numbers are red's X, Y and Z, then green's, then
// blue's. The Y values at positions 1, 4 and 7 add up to 1, the brightness of white.
constexpr double SrgbXyz[9] = {0.4124, 0.2126, 0.0193, 0.3576, 0.7152, 0.1192, 0.1805, 0.0722, 0.9505};
constexpr double AdobeXyz[9] = {0.5767, 0.2973, 0.0270, 0.1856, 0.6274, 0.0707, 0.1882, 0.0753, 0.9911};
constexpr double P3Xyz[9] = {0.4866, 0.2290, 0.0000, 0.2657, 0.6917, 0.0451, 0.1982, 0.0793, 1.0439};

// Fixed point with 16 bits after the point, as the header stores gammas: 2.2 becomes 144,179, and
// 563 / 256 becomes exactly 144,128.
std::uint32_t Fixed16(double gamma)
{
    return std::uint32_t(std::lround(gamma * 65536));
}

// The BMP's colours as Qt converts them from the space, or as given.
QImage Expected(const QColorSpace& space)
{
    // One row, matching the picture that Encode writes for a Bmp.
    QImage expected(int(BmpColours().size()), 1, QImage::Format_RGB32);
    for (int x = 0; x < expected.width(); ++x)
        expected.setPixel(x, 0, BmpColours()[x]);
    // A default QColorSpace is not valid, so passing {} asks for the stored colours.
    if (space.isValid()) {
        expected.setColorSpace(space);
        expected.convertToColorSpace(QColorSpace::SRgb);
    }
    return expected;
}

// Sample colours with each channel's own gamma, in sRGB's primaries: sRGB's curve over the
// channel's light.
QImage ExpectedWithGammas(const double (&gammas)[3])
{
    // Begins with the stored colours, since each channel is worked out here without Qt.
    QImage expected = Expected({});
    for (int x = 0; x < expected.width(); ++x) {
        const QRgb c = expected.pixel(x, 0);
        int out[3] = {qRed(c), qGreen(c), qBlue(c)};
        for (int k = 0; k < 3; ++k) {
            // Because the primaries are already sRGB's, no channel affects another: its own gamma
            // turns the value into light, and sRGB's curve turns the light back into a value. The
            // brick's red of 200 with gamma 1.0 is light 0.784, encoded as 0.898, which gives 229.
            const double light = std::pow(out[k] / 255.0, gammas[k]);
            // sRGB's curve is a straight line close to black and a power above it. The line avoids
            // the endless slope a pure power would have at zero.
            const double encoded = light <= 0.0031308 ? 12.92 * light : 1.055 * std::pow(light, 1 / 2.4) - 0.055;
            out[k] = int(std::lround(encoded * 255));
        }
        expected.setPixel(x, 0, qRgb(out[0], out[1], out[2]));
    }
    return expected;
}

// Holds its own expected picture, since calibrated, embedded and unconverted files get theirs in
// different ways.
struct BmpCase {
    const char* name;
    Bmp bmp;
    QImage expected;
    const char* from;  // null: nothing converted
    int tolerance = 0; // the published matrices are rounded to four places
};

class BmpColourSpace : public ::testing::TestWithParam<BmpCase> {};

TEST_P(BmpColourSpace, Opens)
{
    const BmpCase& c = GetParam();
    Opened opened;
    Open(WriteTempFile(std::string(c.name) + ".bmp", Encode(c.bmp)), opened);
    ASSERT_TRUE(opened.ok) << opened.status.Text();
    // The depth must survive: an 8-bit picture stays at one byte per pixel and is not widened to
    // hold converted colours.
    EXPECT_EQ(opened.image.BytesPerPixel(), c.bmp.bits / 8);
    EXPECT_TRUE(SamePixels(opened.image, c.expected, c.tolerance));
    EXPECT_EQ(opened.conversion.converted, c.from != nullptr);
    // Opened starts with another name in this field, so an empty string shows that the load
    // cleared it.
    EXPECT_EQ(opened.conversion.from, c.from ? c.from : "");
}

// Leaves colourSpaceType at zero, which is what makes the end points and gammas count.
Bmp Calibrated(int headerSize, const double (&xyz)[9], const double (&gammas)[3])
{
    Bmp bmp;
    bmp.headerSize = headerSize;
    bmp.endpoints = Endpoints(xyz);
    for (int k = 0; k < 3; ++k)
        bmp.gammas[k] = Fixed16(gammas[k]);
    return bmp;
}

// Keeps the 124-byte header of the default, the one that can point at a profile.
Bmp Embedded(int bits, const QByteArray& profile)
{
    Bmp bmp;
    bmp.bits = bits;
    bmp.colourSpaceType = BmpProfileEmbedded;
    bmp.profile = profile;
    return bmp;
}

// End points, gammas and profile stay empty, so the type alone decides how the picture opens.
Bmp OfType(std::uint32_t type)
{
    Bmp bmp;
    bmp.colourSpaceType = type;
    return bmp;
}

// 563 / 256 is 2.19921875, the exact gamma of Adobe RGB, not the rounded 2.2.
constexpr double AdobeGammas[3] = {563 / 256.0, 563 / 256.0, 563 / 256.0};
constexpr double Gammas22[3] = {2.2, 2.2, 2.2};
// Three different values, so gammas applied to the wrong channels would show.
constexpr double OwnGammas[3] = {1.0, 2.2, 1.8};

std::vector<BmpCase> BmpCases()
{
    const QByteArray p3 = QColorSpace(QColorSpace::DisplayP3).iccProfile();
    // Display P3 itself uses sRGB's curve, which a header with plain gammas cannot express. The
    // expected colours therefore need P3's primaries joined with a gamma of 2.2.
    const QColorSpace p3Gamma(QColorSpace::Primaries::DciP3D65, 2.2f);
    return {
        {"calibrated_adobe_v4", Calibrated(108, AdobeXyz, AdobeGammas), Expected(QColorSpace::AdobeRgb),
         "calibrated RGB", 1},
        {"calibrated_p3_v5", Calibrated(124, P3Xyz, Gammas22), Expected(p3Gamma), "calibrated RGB", 1},
        {"calibrated_own_gammas", Calibrated(124, SrgbXyz, OwnGammas), ExpectedWithGammas(OwnGammas), "calibrated RGB",
         1},
        {"embedded_p3", Embedded(24, p3), Expected(QColorSpace::DisplayP3), "Display P3"},
        {"embedded_p3_indexed", Embedded(8, p3), Expected(QColorSpace::DisplayP3), "Display P3"},
        // Said nothing, or sRGB: as stored.
        {"calibrated_without_end_points", Bmp{}, Expected({}), nullptr},
        {"srgb", OfType(SrgbType), Expected({}), nullptr},
        {"windows", OfType(WindowsType), Expected({}), nullptr},
        {"damaged_profile", Embedded(24, DamagedProfile()), Expected({}), nullptr},
    };
}

// The names become both test names and file names, so they have to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, BmpColourSpace, ::testing::ValuesIn(BmpCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks against fixed numbers instead of Qt's conversion, which the other embedded profile cases
// rely on.
TEST(ColourSpace, KnownP3ValuesFromBmpProfile)
{
    Opened opened;
    Open(WriteTempFile("p3.bmp", Encode(Embedded(8, QColorSpace(QColorSpace::DisplayP3).iccProfile()))), opened);
    ASSERT_TRUE(opened.ok) << opened.status.Text();
    EXPECT_TRUE(Near(PixelColour(opened.image, {7, 0}), BrickFromP3));
}

TEST(ColourSpace, BmpProfilePastTheFileIsRefused)
{
    Bmp bmp = Embedded(24, QColorSpace(QColorSpace::DisplayP3).iccProfile());
    // A single byte is enough to put the claimed end beyond the file, so this tests the limit
    // itself.
    bmp.profileSizeCut = 1;
    Opened opened;
    Open(WriteTempFile("cut-profile.bmp", Encode(bmp)), opened);
    // A profile outside the file fails the whole load, unlike a damaged one inside it, which only
    // leaves the colours as stored.
    EXPECT_FALSE(opened.ok);
    EXPECT_EQ(opened.status.fault, FileFault::BmpProfileOutsideFile);
    // Even a failed load has to overwrite the report, which Opened starts with converted set to
    // true.
    EXPECT_FALSE(opened.conversion.converted);
    EXPECT_FALSE(opened.image.IsValid());
}

// Pictures Qt decodes without a colour space, or in sRGB, or with a profile it cannot use,
// open exactly as Qt decodes them.
struct UnchangedCase {
    const char* name;
    const char* extension;
    // A plain function pointer, so the lambdas in the list below must capture nothing. The file is
    // made when its test runs.
    Bytes (*file)();
};

class UntouchedPicture : public ::testing::TestWithParam<UnchangedCase> {};

TEST_P(UntouchedPicture, OpensAsStored)
{
    const std::string path =
        WriteTempFile(std::string(GetParam().name) + "." + GetParam().extension, GetParam().file());
    Opened opened;
    Open(path, opened);
    ASSERT_TRUE(opened.ok) << opened.status.Text();
    // Qt's decode is taken without conversion, so a needless change of any channel by even one
    // step would fail.
    EXPECT_TRUE(SamePixels(opened.image, QtDecode(path, false)));
    EXPECT_FALSE(opened.conversion.converted);
    EXPECT_EQ(opened.conversion.from, "");
}

// Only labels the image as sRGB; its pixels equal those of the untagged sample.
QImage SrgbSample()
{
    QImage image = Sample(QImage::Format_RGB32);
    image.setColorSpace(QColorSpace::SRgb);
    return image;
}

// The name srgb is used for both PNG and JPEG, so the extension is added to keep the test names
// apart.
INSTANTIATE_TEST_SUITE_P(
    Kinds, UntouchedPicture,
    ::testing::Values(UnchangedCase{"untagged", "png", [] { return Encode(Sample(QImage::Format_RGB32), "png"); }},
                      UnchangedCase{"srgb", "png", [] { return Encode(SrgbSample(), "png"); }},
                      UnchangedCase{"srgb", "jpg", [] { return Encode(SrgbSample(), "jpeg"); }},
                      UnchangedCase{"damaged_profile", "png",
                                    [] { return PngWithProfile(Sample(QImage::Format_RGB32), DamagedProfile()); }}),
    [](const auto& info) { return std::string(info.param.name) + "_" + info.param.extension; });

// The untagged and sRGB pictures' pixels are the stored ones, not only Qt's decode of them.
TEST(ColourSpace, UntaggedPngKeepsItsBytes)
{
    // PNG is lossless, so the opened picture can be held against the source itself. That also
    // catches a change which Qt's decoder and the importer would share.
    for (const QImage& source : {Sample(QImage::Format_RGB32), SrgbSample()}) {
        Opened opened;
        Open(WriteTempFile("kept.png", Encode(source, "png")), opened);
        ASSERT_TRUE(opened.ok) << opened.status.Text();
        EXPECT_TRUE(SamePixels(opened.image, source));
    }
}

// Orientation that Qt 6.4 leaves to the importer: PNG's eXIf (big-endian Exif here) and WebP's
// EXIF chunk (little-endian), each of Exif's eight.
Bytes Exif(int orientation, bool bigEndian)
{
    Bytes exif;
    // Everything after the byte order mark goes through this, so one flag sets the order for the
    // whole block.
    auto put16 = [&](int v) {
        const std::uint8_t high = std::uint8_t(v >> 8), low = std::uint8_t(v);
        exif.insert(exif.end(), bigEndian ? std::initializer_list<std::uint8_t>{high, low}
                                          : std::initializer_list<std::uint8_t>{low, high});
    };
    // Splits the value into halves and writes them in the chosen order. For 8 this gives 00 00 00
    // 08 in big-endian and 08 00 00 00 in little-endian.
    auto put32 = [&](std::uint32_t v) {
        put16(int(bigEndian ? v >> 16 : v & 0xFFFF));
        put16(int(bigEndian ? v & 0xFFFF : v >> 16));
    };
    // Assigning replaces whatever exif holds, so the mark has to come before the first put. The 42
    // and the first directory's offset, 8, complete the header.
    exif = bigEndian ? Bytes{'M', 'M'} : Bytes{'I', 'I'};
    put16(42);
    put32(8);
    put16(2); // entries: a resolution before the orientation
    put16(0x011A);
    put16(5);
    put32(1);
    // Where the resolution's value lies, as it is too long for its entry: 8 for the header, 2 for
    // the count, 2 x 12 for the entries and 4 for the next directory's offset make 38. Another
    // entry would move it by 12.
    put32(38);
    put16(0x0112);
    put16(3);
    put32(1);
    // A 16-bit value takes the first half of the entry's four-byte field in either byte order, so
    // the zero follows it.
    put16(orientation);
    put16(0);
    // No further directory. The two numbers after it are the resolution, 72 / 1, at byte 38.
    put32(0);
    put32(72);
    put32(1);
    return exif;
}

// WebP's extended layout: VP8X with the Exif flag and the canvas size, the image, EXIF.
Bytes WebpWithExif(const QImage& image, const Bytes& exif)
{
    const Bytes simple = Encode(image, "webp");
    Bytes body = {'W', 'E', 'B', 'P', 'V', 'P', '8', 'X'};
    // Four bytes of flags and two sizes of three bytes each.
    PutLittle32(body, 10);
    body.insert(body.end(), {0x08, 0, 0, 0});
    // The canvas sizes are stored less one, in 24 bits with the lowest byte first: a 3 x 2 picture
    // is written as 2 and 1.
    for (const int size : {image.width() - 1, image.height() - 1})
        body.insert(body.end(), {std::uint8_t(size), std::uint8_t(size >> 8), std::uint8_t(size >> 16)});
    // Drops the plain file's first 12 bytes, which are RIFF, the size and WEBP, and keeps its
    // image chunk as it is.
    body.insert(body.end(), simple.begin() + 12, simple.end());
    body.insert(body.end(), {'E', 'X', 'I', 'F'});
    PutLittle32(body, std::uint32_t(exif.size()));
    body.insert(body.end(), exif.begin(), exif.end());
    // RIFF chunks take an even number of bytes, and the filler is not counted in the chunk's own
    // size written above.
    body.resize(body.size() + body.size() % 2, 0);
    Bytes file = {'R', 'I', 'F', 'F'};
    // The outer size counts from WEBP to the end, which is just what body holds.
    PutLittle32(file, std::uint32_t(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// Where Exif's orientation puts the stored pixel shown at (x, y), for a stored w x h picture.
QPoint StoredAt(int orientation, int x, int y, int w, int h)
{
    // Maps from the shown picture back to the stored one, with w and h as stored. For a stored 3 x
    // 2 picture and orientation 6, shown (0, 0) comes from stored (0, 1), the bottom left, and
    // shown (1, 2) from stored (2, 0), the top right. Orientation 1 takes the default branch.
    switch (orientation) {
    case 2:
        return {w - 1 - x, y};
    case 3:
        return {w - 1 - x, h - 1 - y};
    case 4:
        return {x, h - 1 - y};
    case 5:
        return {y, x};
    case 6:
        return {y, h - 1 - x};
    case 7:
        return {w - 1 - y, h - 1 - x};
    case 8:
        return {w - 1 - y, x};
    default:
        return {x, y};
    }
}

class ExifOrientation : public ::testing::TestWithParam<std::tuple<const char*, int>> {};

TEST_P(ExifOrientation, IsApplied)
{
    const auto [format, orientation] = GetParam();
    // Sides of different length and six different colours make each of the eight orientations give
    // a different picture, so one cannot pass for another.
    QImage stored(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            stored.setPixel(x, y, qRgb(40 + 80 * x, 60 + 120 * y, 10));
    const bool png = std::strcmp(format, "png") == 0;
    // PNG gets big-endian Exif and WebP little-endian, so both byte orders are read.
    const Bytes file = png ? WithPngChunk(Encode(stored, "png"), "eXIf", Exif(orientation, true))
                           : WebpWithExif(stored, Exif(orientation, false));
    Opened opened;
    Open(WriteTempFile(std::string("turned.") + format, file), opened);
    ASSERT_TRUE(opened.ok) << opened.status.Text();
    // Orientations 5 to 8 swap the sides, so the stored 3 x 2 opens as 2 x 3.
    const bool quarter = orientation >= 5;
    ASSERT_EQ(opened.image.Width(), quarter ? 2 : 3);
    ASSERT_EQ(opened.image.Height(), quarter ? 3 : 2);
    for (int y = 0; y < opened.image.Height(); ++y) {
        for (int x = 0; x < opened.image.Width(); ++x) {
            // Takes the stored size, 3 and 2, even when the opened picture has its sides swapped.
            // The exact comparison below works for WebP because Encode writes it without loss.
            const QPoint from = StoredAt(orientation, x, y, 3, 2);
            EXPECT_EQ(PixelColour(opened.image, {x, y}), stored.pixel(from)) << "at " << x << ", " << y;
        }
    }
}

// Range leaves out its end, so this runs orientations 1 to 8 for both formats, 16 tests in all.
INSTANTIATE_TEST_SUITE_P(Exif, ExifOrientation,
                         ::testing::Combine(::testing::Values("png", "webp"), ::testing::Range(1, 9)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)) + "_" +
                                    std::to_string(std::get<1>(info.param));
                         });

} // namespace
