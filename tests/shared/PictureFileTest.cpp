// The open path beyond the BMP and PCX readers (Qt's readers, bounded and refusing damaged
// files) and the writers chosen by the name's extension.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "formats/BmpWriter.h"
#include "picture/DibImage.h"
#include "files/FileStatus.h"
#include "Fixtures.h"
#include "formats/PictureFile.h"
#include "formats/PictureStructure.h"
#include "formats/PictureWriter.h"
#include "PatternPicture.h"
#include "PictureFixtures.h"
#include "StderrCapture.h"

namespace {

// Checks that OpenPictureFile gives the same pixels, size and turning as Qt's own decoder, refuses
// damaged, oversized or non-regular files with a stated fault, and that WritePictureFile picks its
// format from the name and loses nothing. Fixture pictures are read from the TV_TEST_PICTURES
// folder; damaged or generated bytes go through WriteTempFile first, so the code under test is
// given a path to open. Reading cases compare a DibImage with a QImage pixel by pixel, and refusal
// cases look at the FileStatus that the failed call filled in. The parameterised suites take their
// rows from the tables beside them, so a new fixture or kind of damage needs only a new row.
std::string Picture(const std::string& name)
{
    return std::string(TV_TEST_PICTURES) + "/" + name;
}

// A file that cannot be opened gives empty bytes rather than an error, so a wrong fixture name
// shows up only in what the caller does next.
Bytes FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Qt's own decode of the file, turned as the file says, in straight 32-bit ARGB.
QImage QtDecode(const std::string& path)
{
    QImageReader reader(QString::fromStdString(path));
    // Qt leaves this off by default; without it a picture such as turned.jpg would come back
    // unturned and differ in size from what OpenPictureFile gives.
    reader.setAutoTransform(true);
    // A failed read stays a null image of size 0 x 0 through the conversion, so SamePixels reports
    // it as a size difference.
    return reader.read().convertToFormat(QImage::Format_ARGB32);
}

// Every pixel's blue, green and red (through the colour table of an 8-bit picture) equal the
// image's; the first difference is named.
::testing::AssertionResult SamePixels(const DibImage& image, const QImage& expected)
{
    if (image.Width() != expected.width() || image.Height() != expected.height())
        return ::testing::AssertionFailure() << "size " << image.Width() << "x" << image.Height() << ", expected "
                                             << expected.width() << "x" << expected.height();
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            RgbQuad entry{};
            if (image.BytesPerPixel() == 1)
                image.GetColourTable(image.Row(y)[x], 1, &entry);
            const std::uint8_t* pixel =
                image.BytesPerPixel() == 1 ? &entry.blue : image.Row(y) + x * image.BytesPerPixel();
            const QRgb want = expected.pixel(x, y);
            if (pixel[0] != qBlue(want) || pixel[1] != qGreen(want) || pixel[2] != qRed(want))
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << int(pixel[2]) << " " << int(pixel[1]) << " "
                       << int(pixel[0]) << ", expected " << qRed(want) << " " << qGreen(want) << " " << qBlue(want);
        }
    }
    return ::testing::AssertionSuccess();
}

struct ImportCase {
    const char* name;
    // Depth expected of the opened image, not the file's channel count: rgb.png gives 4 while
    // rgba.png gives 3.
    int bytesPerPixel;
    bool exact; // lossless: the pixels are the pattern's own
};

class OpenPictureFileReads : public ::testing::TestWithParam<ImportCase> {};

TEST_P(OpenPictureFileReads, AsQtDecodesIt)
{
    const std::string path = Picture(GetParam().name);
    DibImage image;
    FileStatus status;
    ASSERT_TRUE(OpenPictureFile(path.c_str(), image, &status)) << status.Text();
    EXPECT_EQ(image.BytesPerPixel(), GetParam().bytesPerPixel);
    // Qt's own decode loses the stored colour under a TIFF's unassociated alpha.
    if (GetParam().exact)
        EXPECT_TRUE(SamePixels(image, FixturePattern(true)));
    else
        EXPECT_TRUE(SamePixels(image, QtDecode(path)));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, OpenPictureFileReads,
    ::testing::Values(ImportCase{"grey.png", 3, false}, ImportCase{"rgb.png", 4, true},
                      // Alpha is dropped: a pixel of alpha 0 keeps its colour.
                      ImportCase{"rgba.png", 3, true}, ImportCase{"rgb16.png", 3, true},
                      ImportCase{"grey16.png", 3, false}, ImportCase{"indexed.png", 3, false},
                      ImportCase{"photo.jpg", 4, false}, ImportCase{"grey.jpg", 3, false},
                      ImportCase{"turned.jpg", 3, false}, ImportCase{"rgb.tif", 4, true},
                      ImportCase{"rgba.tif", 3, false}, ImportCase{"planar.tif", 4, true},
                      ImportCase{"lzw.tif", 4, false}, ImportCase{"lzw-mono.tif", 3, false},
                      ImportCase{"g4.tif", 3, false}, ImportCase{"lossy.webp", 3, false},
                      ImportCase{"rgba.webp", 3, false}, ImportCase{"palette.gif", 3, false},
                      // Every BMP is read by our readers, the indexed kinds as 8-bit pictures, the others as
                      // 24-bit ones; Qt's decode of these plain kinds is right.
                      ImportCase{"v4-24.bmp", 3, true}, ImportCase{"v5-32.bmp", 3, true},
                      ImportCase{"1-bit.bmp", 1, false}, ImportCase{"4-bit.bmp", 1, false},
                      ImportCase{"top-down-v5-32.bmp", 3, true}, ImportCase{"top-down-4-bit.bmp", 1, false}),
    [](const auto& info) {
        std::string name = info.param.name;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

TEST(OpenPictureFile, TurnsAPictureAsItsFileSays)
{
    DibImage image;
    ASSERT_TRUE(OpenPictureFile(Picture("turned.jpg").c_str(), image));
    // Width and height are swapped against the pattern, which shows a quarter turn without relying
    // on Qt's decode as the reference.
    EXPECT_EQ(image.Width(), FixturePattern(false).height());
    EXPECT_EQ(image.Height(), FixturePattern(false).width());
}

struct DamageCase {
    const char* name;
    const char* picture;
    // Takes and returns the bytes by value, so damage is done to a copy and the fixture on disk
    // stays whole for the other tests.
    std::function<Bytes(Bytes)> damage;
};

// Drops the last count bytes. The count must not exceed the size: the subtraction is unsigned and
// would wrap to a huge length.
Bytes CutBy(Bytes bytes, std::size_t count)
{
    bytes.resize(bytes.size() - count);
    return bytes;
}

class OpenPictureFileRefuses : public ::testing::TestWithParam<DamageCase> {};

// Qt's JPEG, GIF and BMP readers show the top of a cut file and report success; every damaged
// file is refused, with a reason, and leaves the image empty. What the libraries said of it
// stays off standard error, where the reason is the one line.
TEST_P(OpenPictureFileRefuses, ADamagedFile)
{
    const std::string path = WriteTempFile(GetParam().name + std::string("-") + GetParam().picture,
                                           GetParam().damage(FileBytes(Picture(GetParam().picture))));
    DibImage image;
    ASSERT_TRUE(image.Create(2, 2, 3));
    FileStatus status;
    const StderrCapture errors;
    EXPECT_FALSE(OpenPictureFile(path.c_str(), image, &status));
    EXPECT_EQ(errors.Text(), "");
    EXPECT_FALSE(image.IsValid());
    EXPECT_TRUE(status.fault == FileFault::EndsInPixels || status.fault == FileFault::PictureDamaged) << status.Text();
}

INSTANTIATE_TEST_SUITE_P(
    Files, OpenPictureFileRefuses,
    ::testing::Values(DamageCase{"cut", "photo.jpg", [](Bytes b) { return CutBy(b, 40); }},
                      DamageCase{"cut", "rgb.png", [](Bytes b) { return CutBy(b, 20); }},
                      DamageCase{"cut", "palette.gif", [](Bytes b) { return CutBy(b, 5); }},
                      DamageCase{"cut", "v5-32.bmp", [](Bytes b) { return CutBy(b, 60); }},
                      DamageCase{"cut", "4-bit.bmp", [](Bytes b) { return CutBy(b, 8); }},
                      DamageCase{"cut", "lossy.webp", [](Bytes b) { return CutBy(b, 30); }},
                      DamageCase{"cut", "rgb.tif", [](Bytes b) { return CutBy(b, 30); }},
                      // A marker in the middle of the scan that cannot stand there.
                      DamageCase{"marker", "photo.jpg",
                                 [](Bytes b) {
                                     b[b.size() - 60] = 0xFF;
                                     b[b.size() - 59] = 0xC0;
                                     return b;
                                 }},
                      // A restart marker where the frame has none: libjpeg warns, fills the
                      // rest with grey and Qt reports success.
                      DamageCase{"restart", "photo.jpg",
                                 [](Bytes b) {
                                     b[b.size() - 45] = 0xFF;
                                     b[b.size() - 44] = 0xD3;
                                     return b;
                                 }},
                      // libtiff reports the strip it cannot decode and goes on.
                      DamageCase{"strip0", "lzw.tif", [](Bytes b) { return WithTiffStripDamaged(b, 0); }},
                      DamageCase{"strip1", "lzw.tif", [](Bytes b) { return WithTiffStripDamaged(b, 1); }},
                      DamageCase{"strip0", "lzw-mono.tif", [](Bytes b) { return WithTiffStripDamaged(b, 0); }},
                      // Rows 9 to 12 no longer valid codes: libtiff warns and Qt reports success.
                      DamageCase{"rows", "g4.tif",
                                 [](Bytes b) {
                                     b[G4DataAt + 1] = 0x0F;
                                     return b;
                                 }},
                      // Compressed data changed: the chunk's checksum no longer holds.
                      DamageCase{"changed", "rgb.png",
                                 [](Bytes b) {
                                     b[b.size() - 30] ^= 0x55;
                                     return b;
                                 }}),
    [](const auto& info) {
        std::string name = info.param.name + std::string("_") + info.param.picture;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

// A tag libtiff does not know is warned about as the directory is read: the picture is as good,
// and the warning stays off standard error.
TEST(OpenPictureFile, ReadsATiffWithAnUnknownTagWithoutAWord)
{
    const Bytes plain = FileBytes(Picture("rgb.tif"));
    Bytes unknown = plain;
    const std::size_t directory = unknown[4] | unknown[5] << 8 | unknown[6] << 16 | std::size_t(unknown[7]) << 24;
    const std::size_t last = directory + 2 + 12 * std::size_t((unknown[directory] | unknown[directory + 1] << 8) - 1);
    ASSERT_EQ(unknown[last] | unknown[last + 1] << 8, 296) << "ResolutionUnit, the last tag";
    unknown[last] = 0xE8, unknown[last + 1] = 0xFD; // 65000, private
    DibImage image;
    FileStatus status;
    const StderrCapture errors;
    ASSERT_TRUE(OpenPictureFile(WriteTempFile("unknown-tag.tif", unknown).c_str(), image, &status)) << status.Text();
    EXPECT_EQ(errors.Text(), "");
    EXPECT_TRUE(SamePixels(image, QtDecode(Picture("rgb.tif"))));
}

// Qt reads 16-bit planes as if their samples were interleaved: a wrong picture, so refused.
TEST(OpenPictureFile, RefusesDeepSamplesStoredPlaneByPlane)
{
    DibImage image;
    FileStatus status;
    const std::string path = WriteTempFile("planar16.tif", PlanarTiff(16));
    EXPECT_FALSE(OpenPictureFile(path.c_str(), image, &status));
    EXPECT_FALSE(image.IsValid());
    EXPECT_EQ(status.fault, FileFault::TiffSeparatePlanes);
    EXPECT_EQ(status.detail, 16);
}

// The directory is read in the byte order the header names, and a cut one is not read.
TEST(TiffFirstLayout, ReadsEitherByteOrder)
{
    Bytes big{'M', 'M', 0, 42, 0, 0, 0, 8, 0, 4};
    for (const std::uint32_t tag : {258u, 277u, 284u, 338u}) {
        const std::uint8_t value = tag == 258 ? 16 : tag == 277 ? 4 : 2;
        big.insert(big.end(), {std::uint8_t(tag >> 8), std::uint8_t(tag), 0, 3, 0, 0, 0, 1, 0, value, 0, 0});
    }
    big.insert(big.end(), {0, 0, 0, 0});
    const TiffLayout layout = TiffFirstLayout(big);
    EXPECT_TRUE(layout.found);
    EXPECT_EQ(layout.bitsPerSample, 16);
    EXPECT_EQ(layout.samplesPerPixel, 4);
    EXPECT_EQ(layout.planarConfiguration, 2);
    EXPECT_EQ(layout.extraSample, 2);
    EXPECT_EQ(layout.extraSampleAt, 8u + 2 + 3 * 12 + 8);

    const TiffLayout little = TiffFirstLayout(PlanarTiff(16));
    EXPECT_TRUE(little.found);
    EXPECT_EQ(little.bitsPerSample, 16);
    EXPECT_EQ(little.samplesPerPixel, 3);
    EXPECT_EQ(little.planarConfiguration, 2);
    EXPECT_EQ(little.extraSampleAt, 0u);

    big.resize(big.size() - 10);
    EXPECT_FALSE(TiffFirstLayout(big).found);
}

// libtiff premultiplies unassociated alpha and Qt divides back: (200, 100, 50) at alpha 1 came
// out as (255, 0, 0). The colours are the file's.
TEST(OpenPictureFile, KeepsTheColourStoredUnderUnassociatedAlphaInATiff)
{
    QImage low(16, 1, QImage::Format_ARGB32);
    for (int x = 0; x < 16; ++x)
        low.setPixel(x, 0, qRgba(200, 100, 50, x == 15 ? 255 : x));
    for (const QImage& stored : {low, FixturePattern(true)}) {
        QByteArray tiff;
        QBuffer buffer(&tiff);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(QImageWriter(&buffer, "tiff").write(stored));
        ASSERT_EQ(TiffFirstLayout({reinterpret_cast<const std::uint8_t*>(tiff.constData()), std::size_t(tiff.size())})
                      .extraSample,
                  2);
        const std::string path = WriteTempFile("unassociated.tif", Bytes(tiff.begin(), tiff.end()));
        DibImage image;
        FileStatus status;
        ASSERT_TRUE(OpenPictureFile(path.c_str(), image, &status)) << status.Text();
        EXPECT_TRUE(SamePixels(image, stored));
    }
}

// Qt's PNG reader gives the grey value that tRNS makes transparent as transparent black.
TEST(OpenPictureFile, KeepsTheGreyStoredUnderAPngsTransparentValue)
{
    DibImage image;
    FileStatus status;
    const std::string path = WriteTempFile("grey-trns.png", GreyPngWithTransparent(qRed(GreyPattern().pixel(3, 2))));
    ASSERT_TRUE(OpenPictureFile(path.c_str(), image, &status)) << status.Text();
    EXPECT_TRUE(SamePixels(image, GreyPattern()));
}

TEST(OpenPictureFile, KeepsTheGreyStoredUnderTheTransparentValueOfFewerBits)
{
    for (const int depth : {1, 2, 4}) {
        const int levels = 1 << depth;
        QImage greys(levels, 1, QImage::Format_RGB32);
        for (int x = 0; x < levels; ++x)
            greys.setPixel(x, 0, qRgb(x * 255 / (levels - 1), x * 255 / (levels - 1), x * 255 / (levels - 1)));
        for (const int transparent : {0, 1}) {
            const std::string path =
                WriteTempFile("grey-trns-" + std::to_string(depth) + ".png", GreyLevelsPng(depth, transparent));
            DibImage image;
            FileStatus status;
            ASSERT_TRUE(OpenPictureFile(path.c_str(), image, &status)) << status.Text();
            EXPECT_TRUE(SamePixels(image, greys)) << depth << " bits, " << transparent << " transparent";
        }
    }
}

TEST(OpenPictureFile, RefusesAPictureTooLargeToHoldFromItsHeader)
{
    // 100000 x 100000 is 10,000,000,000 pixels, the "10000 million" of the message below.
    const Bytes bomb = ClaimingPng(100000, 100000);
    // Keeps the fixture honest: so small a file shows that the refusal answers to the claimed
    // size, not to the amount of data read.
    EXPECT_LT(bomb.size(), 200u);
    DibImage image;
    FileStatus status;
    EXPECT_FALSE(OpenPictureFile(WriteTempFile("bomb.png", bomb).c_str(), image, &status));
    EXPECT_EQ(status.fault, FileFault::ImportTooLarge);
    EXPECT_EQ(status.Text(), "picture of 10000 million pixels: too large to hold");
}

// Qt's readers refuse to allocate an image over a limit of their own (128 MiB by default); the
// importer raises it to the picture's, so a 384 MB decode of a large RGBA picture is made.
TEST(OpenPictureFile, OpensAPictureOverQtsDefaultAllocationLimit)
{
    const Bytes png = BlankRgbaPng(12000, 8000);
    DibImage image;
    FileStatus status;
    ASSERT_TRUE(OpenPictureFile(WriteTempFile("large.png", png).c_str(), image, &status)) << status.Text();
    EXPECT_EQ(image.Width(), 12000);
    EXPECT_EQ(image.Height(), 8000);
}

// Files of a few hundred bytes whose headers claim pictures that the image could hold, but
// that their data cannot fill: Qt's readers would allocate and fill them (a 712-byte JPEG
// claiming 26893 x 16295 took 1.7 GB).
TEST(OpenPictureFile, RefusesAClaimTheFileCannotFill)
{
    Bytes jpeg = FileBytes(Picture("photo.jpg"));
    // Looks for the baseline frame header, starting after the two bytes that open a JPEG. The
    // bound on at + 8 keeps the four writes below inside the buffer. Were no header found, the
    // picture would stay good and the refusal expected below would fail.
    for (std::size_t at = 2; at + 8 < jpeg.size(); ++at) {
        if (jpeg[at] == 0xFF && jpeg[at + 1] == 0xC0) {
            // Height comes before width, each with its high byte first: 16295 is stored as 63, 167
            // and 26893 as 105, 13.
            jpeg[at + 5] = 16295 >> 8, jpeg[at + 6] = 16295 & 0xFF;
            jpeg[at + 7] = 26893 >> 8, jpeg[at + 8] = 26893 & 0xFF;
            break;
        }
    }
    // The PNG claims 400 million pixels and the JPEG about 438 million. Both have to stay under
    // the limit that gives ImportTooLarge, or the fault checked below would be a different one.
    const std::pair<std::string, Bytes> files[] = {{"claims.png", ClaimingPng(20000, 20000)}, {"claims.jpg", jpeg}};
    for (const auto& [name, bytes] : files) {
        DibImage image;
        FileStatus status;
        EXPECT_FALSE(OpenPictureFile(WriteTempFile(name, bytes).c_str(), image, &status)) << name;
        EXPECT_EQ(status.fault, FileFault::PictureLargerThanData) << name << ": " << status.Text();
    }
}

void PutLittle(Bytes& bytes, std::size_t at, std::uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes[at + std::size_t(i)] = std::uint8_t(value >> (8 * i));
}

// The fixture of that name with the size its header gives changed; the file keeps its length.
Bytes ClaimingPicture(const std::string& name, int width, int height)
{
    Bytes file = FileBytes(Picture(name));
    const std::string kind = name.substr(name.rfind('.') + 1);
    if (kind == "png") {
        file = WithPngSize(file, width, height);
    } else if (kind == "jpg") {
        // The frame header, past the segments before it.
        std::size_t at = 2;
        while (file[at + 1] < 0xC0 || file[at + 1] > 0xCF || file[at + 1] == 0xC4 || file[at + 1] == 0xCC)
            at += 2 + (std::size_t(file[at + 2]) << 8 | file[at + 3]);
        file[at + 5] = std::uint8_t(height >> 8), file[at + 6] = std::uint8_t(height);
        file[at + 7] = std::uint8_t(width >> 8), file[at + 8] = std::uint8_t(width);
    } else if (kind == "gif") {
        // The logical screen, and the first image after the global colour table.
        PutLittle(file, 6, std::uint32_t(width), 2);
        PutLittle(file, 8, std::uint32_t(height), 2);
        const std::size_t image = 13 + (file[10] & 0x80 ? 3u << ((file[10] & 7) + 1) : 0);
        PutLittle(file, image + 5, std::uint32_t(width), 2);
        PutLittle(file, image + 7, std::uint32_t(height), 2);
    } else if (kind == "webp") {
        // The lossy key frame's 14-bit sizes, after its tag and start code.
        PutLittle(file, 26, std::uint32_t(width), 2);
        PutLittle(file, 28, std::uint32_t(height), 2);
    } else if (kind == "tif") {
        // The first directory's ImageWidth and ImageLength, of type SHORT or LONG.
        const std::size_t directory = file[4] | file[5] << 8 | file[6] << 16 | std::size_t(file[7]) << 24;
        for (std::size_t entry = directory + 2;
             entry < directory + 2 + 12 * (file[directory] | file[directory + 1] << 8); entry += 12) {
            const int tag = file[entry] | file[entry + 1] << 8, count = file[entry + 2] == 3 ? 2 : 4;
            if (tag == 256 || tag == 257)
                PutLittle(file, entry + 8, std::uint32_t(tag == 256 ? width : height), count);
        }
    }
    return file;
}

struct BoundCase {
    const char* name; // the fixture whose header is changed, or the file `made` makes
    int width;
    std::int64_t rowUnits;     // what a row counts towards the bound: its pixels, or PNG's bytes
    std::int64_t unitsPerByte; // the most the format's coding makes of a byte
    std::function<Bytes(int width, int height)> made = {};
};

class OpenPictureFileBound : public ::testing::TestWithParam<BoundCase> {};

// A header claiming one row more than the file's bytes can make is refused with that reason
// before any decoding; one row fewer passes the bound, whatever the decoder then makes of it
// (libjpeg runs out of data and says so, and the picture is refused as damaged).
TEST_P(OpenPictureFileBound, IsTightAtTheFormatsRatio)
{
    const BoundCase& c = GetParam();
    const auto claiming = [&](int rows) {
        return c.made ? c.made(c.width, rows) : ClaimingPicture(c.name, c.width, rows);
    };
    const std::int64_t fileBytes = std::int64_t(claiming(1).size());
    const int rows = int(((fileBytes + 1) * c.unitsPerByte - 1) / c.rowUnits);
    ASSERT_GT(rows * c.rowUnits, 256 * 256) << "within the size that always passes";
    DibImage image;
    FileStatus status;
    EXPECT_FALSE(OpenPictureFile(WriteTempFile(c.name, claiming(rows + 1)).c_str(), image, &status));
    EXPECT_EQ(status.Text(), "picture of " + std::to_string(std::int64_t(c.width) * (rows + 1)) +
                                 " pixels in a file too small to hold them");

    status = {};
    const bool opened = OpenPictureFile(WriteTempFile(c.name, claiming(rows)).c_str(), image, &status);
    EXPECT_NE(status.fault, FileFault::PictureLargerThanData) << c.width << " x " << rows;
    EXPECT_TRUE(opened || status.fault == FileFault::PictureDamaged) << status.Text();
}

// photo.jpg's frame marked arithmetic-coded (SOF9), its Huffman data left as it is.
Bytes ClaimingArithmeticJpeg(int width, int height)
{
    Bytes file = ClaimingPicture("photo.jpg", width, height);
    const std::uint8_t frame[] = {0xFF, 0xC0};
    std::search(file.begin(), file.end(), std::begin(frame), std::end(frame))[1] = 0xC9;
    return file;
}

// An RLE4 BMP of nothing but its end code.
Bytes ClaimingRle4Bmp(int width, int height)
{
    BmpFixture bmp;
    bmp.width = width;
    bmp.height = height;
    bmp.bitsPerPixel = 4;
    bmp.compression = 2;
    bmp.colourTable = GreyTable(16);
    bmp.pixels = {0, 1};
    return bmp.Encode();
}

INSTANTIATE_TEST_SUITE_P(
    Formats, OpenPictureFileBound,
    ::testing::Values(
        // A row is its filter byte and its samples at the file's depth: narrow, so that each counts.
        BoundCase{"rgb16.png", 1, 8 + 1, 1032}, BoundCase{"rgb.png", 1, 3 + 1, 1032},
        BoundCase{"grey.png", 1, 1 + 1, 1032}, BoundCase{"indexed.png", 1, 1 + 1, 1032},
        // Huffman coding takes at least a bit for each 8 x 8 block.
        BoundCase{"photo.jpg", 3000, 3000, 64 * 8},
        BoundCase{"arithmetic.jpg", 1000, 1000, 65536, ClaimingArithmeticJpeg},
        BoundCase{"palette.gif", 4096, 4096, 4096},
        // Jumps and an early end leave any part uncoded: held to 65 536 pixels a byte.
        BoundCase{"rle4.bmp", 16384, 16384, 65536, ClaimingRle4Bmp}, BoundCase{"lossy.webp", 16383, 16383, 65536},
        BoundCase{"rgb.tif", 65535, 65535, 65536}),
    [](const auto& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), '.', '_');
        return name;
    });

struct HostileCase {
    const char* name; // of the file's kind
    std::function<Bytes()> made;
    std::string reason; // empty where the file is just inside the bound and opens
    int width = 0, height = 0;
};

std::string TooSmall(std::int64_t pixels)
{
    return "picture of " + std::to_string(pixels) + " pixels in a file too small to hold them";
}

const std::string Damaged = "damaged picture data";
const std::string TooManyMarkers =
    "more than " + std::to_string(JpegMostMarkers) + " markers besides the picture data: too many for one picture";
const std::string TooManyScans =
    "more than " + std::to_string(JpegMostScans) + " scans: too many scans for one picture";

// palette.gif (13 x 7) with only its logical screen changed, which is the picture Qt makes.
Bytes ScreenOfPaletteGif(int width, int height)
{
    Bytes file = FileBytes(Picture("palette.gif"));
    PutLittle(file, 6, std::uint32_t(width), 2);
    PutLittle(file, 8, std::uint32_t(height), 2);
    return file;
}

const int PaletteGifBytes = int(FileBytes(Picture("palette.gif")).size());

void PrintTo(const HostileCase& c, std::ostream* out)
{
    *out << c.name;
}

class OpenPictureFileHostile : public ::testing::TestWithParam<HostileCase> {};

// Files of a few bytes that would make a reader allocate gigabytes or spend a minute, refused
// from their structure before any library sees them; those just inside a bound open.
TEST_P(OpenPictureFileHostile, IsRefusedBeforeAnyReaderSeesIt)
{
    const HostileCase& c = GetParam();
    const Bytes file = c.made();
    ASSERT_FALSE(file.empty());
    DibImage image;
    FileStatus status;
    const bool opened = OpenPictureFile(WriteTempFile(c.name, file).c_str(), image, &status);
    if (!c.reason.empty()) {
        EXPECT_FALSE(opened);
        EXPECT_EQ(status.Text(), c.reason);
        EXPECT_FALSE(image.IsValid());
        return;
    }
    ASSERT_TRUE(opened) << status.Text();
    if (c.width) {
        EXPECT_EQ(image.Width(), c.width);
        EXPECT_EQ(image.Height(), c.height);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, OpenPictureFileHostile,
    ::testing::Values(
        // Qt reports the first image's 1 x 1 and fills the logical screen.
        HostileCase{"fuzzer-screen.gif", [] { return ScreenGif(0x2101, 0x7701); }, TooSmall(0x2101 * 0x7701)},
        HostileCase{"wide-screen.gif", [] { return ScreenGif(65535, 1000); }, TooSmall(65535 * 1000)},
        // Over Qt's own limit of 16384 x 16384, where its decode fails: refused before it.
        HostileCase{"qt-limit-screen.gif", [] { return ScreenGif(16385, 16385); }, TooSmall(16385 * 16385)},
        HostileCase{"small-screen.gif", [] { return ScreenGif(256, 256); }, "", 256, 256},
        // 4096 pixels a byte, the most LZW makes of one.
        HostileCase{"over-screen.gif", [] { return ScreenOfPaletteGif(4096, PaletteGifBytes + 1); },
                    TooSmall(4096 * std::int64_t(PaletteGifBytes + 1))},
        HostileCase{"inside-screen.gif", [] { return ScreenOfPaletteGif(4096, PaletteGifBytes); }, "", 4096,
                    PaletteGifBytes},
        // libpng allocates a chunk's declared length before it reads it.
        HostileCase{"text.png", [] { return PngWithLongChunk("tEXt", 0x7FFFFFF0); }, Damaged},
        HostileCase{"compressed-text.png", [] { return PngWithLongChunk("zTXt", 0x7FFFFFF0); }, Damaged},
        HostileCase{"profile.png", [] { return PngWithLongChunk("iCCP", 0x7FFFFFF0); }, Damaged},
        HostileCase{"longest-text.png", [] { return PngWithLongChunk("tEXt", 0x80000000); }, Damaged},
        // Walked before the header is read: a claim too large to hold is not what is said of it.
        HostileCase{"claims-and-lies.png",
                    [] {
                        Bytes file = CutBy(ClaimingPng(100000, 100000), 12); // without IEND
                        const Bytes text = PngWithLongChunk("tEXt", 0x7FFFFFF0);
                        file.insert(file.end(), text.begin() + 33, text.end());
                        return file;
                    },
                    Damaged},
        HostileCase{"pixels.png", [] { return PngWithLongChunk("IDAT", 0x7FFFFFF0); },
                    "file ends inside the pixel data"},
        HostileCase{"pixels-over-the-limit.png", [] { return PngWithLongChunk("IDAT", 0xFFFFFFF0); }, Damaged},
        // libjpeg keeps every comment and Exif segment in a list it walks for each new one.
        HostileCase{"comments.jpg", [] { return JpegWithMarkers(0xFE, 200000); }, TooManyMarkers},
        HostileCase{"exif.jpg", [] { return JpegWithMarkers(0xE1, 200000); }, TooManyMarkers},
        HostileCase{"comments-after-scan.jpg", [] { return JpegWithMarkers(0xFE, 200000, true); }, TooManyMarkers},
        HostileCase{"over-comments-after-scan.jpg", [] { return JpegWithMarkers(0xFE, JpegMostMarkers + 1, true); },
                    TooManyMarkers},
        HostileCase{"inside-comments-after-scan.jpg", [] { return JpegWithMarkers(0xFE, JpegMostMarkers, true); }, "",
                    13, 7},
        HostileCase{"over-comments.jpg", [] { return JpegWithMarkers(0xFE, JpegMostMarkers + 1); }, TooManyMarkers},
        HostileCase{"over-exif.jpg", [] { return JpegWithMarkers(0xE1, JpegMostMarkers + 1); }, TooManyMarkers},
        HostileCase{"inside-comments.jpg", [] { return JpegWithMarkers(0xFE, JpegMostMarkers); }, "", 13, 7},
        HostileCase{"inside-exif.jpg", [] { return JpegWithMarkers(0xE1, JpegMostMarkers); }, "", 13, 7},
        HostileCase{"long-comment.jpg",
                    [] {
                        Bytes file = JpegWithMarkers(0xFE, 1);
                        const Bytes segment = {0xFF, 0xFE, 0xFF, 0xF0};
                        file.insert(file.begin() + 2, segment.begin(), segment.end());
                        return file;
                    },
                    Damaged},
        // Every scan is another pass over the whole picture.
        HostileCase{"scans.jpg", [] { return ProgressiveJpeg(FixturePattern(false), 20000); }, TooManyScans},
        HostileCase{"over-scans.jpg", [] { return ProgressiveJpeg(FixturePattern(false), JpegMostScans + 1); },
                    TooManyScans},
        HostileCase{"inside-scans.jpg", [] { return ProgressiveJpeg(FixturePattern(false), JpegMostScans); }, "", 13,
                    7}),
    [](const auto& info) {
        std::string name = info.param.name;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

// The kinds the fast PCX reader leaves go to the reader of the whole format, never to Qt.
TEST(OpenPictureFile, ReadsAPcxOfThreePlanes)
{
    PcxFixture pcx;
    pcx.xMax = 1;
    pcx.planes = 3;
    pcx.bytesPerLine = 2;
    pcx.data = {10, 20, 30, 40, 50, 60}; // red, green and blue planes of one line
    pcx.marker.reset();
    DibImage image;
    FileStatus status;
    ASSERT_TRUE(OpenPictureFile(WriteTempFile("planes.pcx", pcx.Encode()).c_str(), image, &status)) << status.Text();
    ASSERT_EQ(image.BytesPerPixel(), 3);
    const std::uint8_t* row = image.Row(0);
    EXPECT_EQ(Bytes(row, row + 6), (Bytes{50, 30, 10, 60, 40, 20}));
}

TEST(OpenPictureFile, SaysWhyNothingReadsAFile)
{
    struct Case {
        std::string path;
        std::string reason;
    };
    BmpFixture cut;
    cut.width = 4;
    cut.height = 4;
    cut.pixels = Bytes(20, 7); // a 40-byte BMP the BMP reader reads, cut
    BmpFixture longRun;        // an RLE8 run past the row's end
    longRun.width = 2;
    longRun.height = 1;
    longRun.bitsPerPixel = 8;
    longRun.compression = 1;
    longRun.colourTable = GreyTable(256);
    longRun.pixels = {5, 9, 0, 1};
    const Case cases[] = {
        {WriteTempFile("long-run.bmp", longRun.Encode()), "run-length code passes the end of row 0"},
        {WriteTempFile("scene.xcf", {'g', 'i', 'm', 'p', ' ', 'x', 'c', 'f', 0, 1, 2, 3}),
         "not a picture this program reads"},
        {WriteTempFile("cut.bmp", cut.Encode()), "file ends inside the pixel data"},
        {WriteTempFile("x", {}) + ".missing", "no such file"},
    };
    for (const Case& c : cases) {
        DibImage image;
        FileStatus status;
        EXPECT_FALSE(OpenPictureFile(c.path.c_str(), image, &status)) << c.path;
        EXPECT_EQ(status.Text(), c.reason) << c.path;
    }
}

TEST(OpenPictureFile, RefusesWhatIsNotARegularFileAtOnce)
{
    // Opening a fifo for reading normally waits for a writer, and none ever comes here, so an open
    // that blocked would hang the test. mkfifo fails on a path that already exists, which is why
    // the fifo is removed at the end.
    const std::string fifo = WriteTempFile("x", {}) + ".fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A device that is still one on this machine (tests elsewhere may have written over some).
    std::string device = "/dev/null";
    // There is no break, so the last name that is still a character device wins: /dev/null when it
    // is intact, otherwise the nearest one before it.
    for (const char* name : {"/dev/zero", "/dev/full", "/dev/urandom", "/dev/null"}) {
        struct stat info {};
        if (::stat(name, &info) == 0 && S_ISCHR(info.st_mode))
            device = name;
    }
    for (const std::string& path : {fifo, device, std::filesystem::temp_directory_path().string()}) {
        DibImage image;
        FileStatus status;
        EXPECT_FALSE(OpenPictureFile(path.c_str(), image, &status)) << path;
        EXPECT_EQ(status.fault, FileFault::NotRegularFile) << path;
    }
    ::unlink(fifo.c_str());
}

// The parameter is the picture's bytes per pixel.
class WritePictureFilePng : public ::testing::TestWithParam<int> {};

TEST_P(WritePictureFilePng, ReadsBackIdenticalThroughQt)
{
    DibImage image;
    ASSERT_TRUE(MakePatternPicture(image, 13, 5, GetParam()));
    const std::string path = WriteTempFile("x", {}) + ".png";
    FileStatus status;
    ASSERT_TRUE(WritePictureFile(image, path.c_str(), &status)) << status.Text();
    // Qt reads the file directly here, so the writer is judged by a reader other than the
    // program's own.
    const QImage back(QString::fromStdString(path));
    ASSERT_FALSE(back.isNull());
    // Holds for 4-byte pictures too: their fourth byte must not reach the file as alpha.
    EXPECT_FALSE(back.hasAlphaChannel());
    if (GetParam() == 1) {
        // Indexed, with the picture's colour table.
        ASSERT_EQ(back.format(), QImage::Format_Indexed8);
        ASSERT_EQ(back.colorCount(), 256);
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x)
                ASSERT_EQ(back.pixelIndex(x, y), image.Row(y)[x]) << x << ", " << y;
        // Entry 7 stands as a sample for the table; comparing it by channel would catch red and
        // blue being swapped.
        RgbQuad entry;
        image.GetColourTable(7, 1, &entry);
        EXPECT_EQ(back.color(7), qRgb(entry.red, entry.green, entry.blue));
        // What follows reads three bytes from each pixel, which a 1-byte picture does not have.
        return;
    }
    QImage expected(13, 5, QImage::Format_ARGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 13; ++x) {
            // The bytes lie blue, green, red while qRgb takes red first, hence the reversed order.
            const std::uint8_t* p = image.Row(y) + x * GetParam();
            expected.setPixel(x, y, qRgb(p[2], p[1], p[0]));
        }
    DibImage read;
    ASSERT_TRUE(OpenPictureFile(path.c_str(), read));
    // Matching Qt's decode and then the source pixels covers the whole round trip, from writing to
    // reading back through OpenPictureFile.
    EXPECT_TRUE(SamePixels(read, back.convertToFormat(QImage::Format_ARGB32)));
    EXPECT_TRUE(SamePixels(read, expected));
}

INSTANTIATE_TEST_SUITE_P(Depths, WritePictureFilePng, ::testing::Values(1, 3, 4));

TEST(WritePictureFile, ChoosesByExtensionAndRefusesOthers)
{
    DibImage image;
    ASSERT_TRUE(image.Create(3, 2, 3));
    // This file exists and is empty. The names below are built on it, and the "" case is the file
    // itself.
    const std::string base = WriteTempFile("x", {});
    FileStatus status;
    // The upper-case extension shows that letter case does not matter in the choice.
    ASSERT_TRUE(WritePictureFile(image, (base + ".BMP").c_str(), &status));
    EXPECT_EQ(FileBytes(base + ".BMP"), EncodeBmp(image));
    ASSERT_TRUE(WritePictureFile(image, (base + ".png").c_str(), &status));
    // A PNG's signature has 'P' as its second byte, where a BMP has 'M'.
    EXPECT_EQ(FileBytes(base + ".png")[1], 'P');
    // Only the last extension counts, so ".bmp.txt" is refused; a trailing slash does not name a
    // file at all.
    for (const char* name : {".jpg", ".bmp.txt", "", ".png/"}) {
        EXPECT_FALSE(WritePictureFile(image, (base + name).c_str(), &status)) << name;
        EXPECT_EQ(status.fault, FileFault::NotAPictureName);
        // A refusal must not leave a file behind. The bare base is exempt because it was there
        // beforehand. For ".png/", the .png written above does exist, but a regular file's path
        // followed by a slash does not resolve, so exists gives false.
        EXPECT_FALSE(std::filesystem::exists(base + name) && std::string(name) != "") << name;
    }
}

// A PNG whose bytes cannot all be written (here the file size limit; a full disk alike) fails
// with the system's reason, leaves no file and says nothing else: libpng's own handler would
// print "libpng error: Write Error".
TEST(WritePictureFile, PngSaysOnlyWhyAWriteFailed)
{
    // Noise, so that the PNG is far larger than what the file gathers before its first write.
    DibImage image;
    ASSERT_TRUE(image.Create(400, 400, 3));
    std::uint32_t noise = 1;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width() * 3; ++x)
            image.Row(y)[x] = std::uint8_t((noise = noise * 1664525u + 1013904223u) >> 24);
    const std::string path = WriteTempFile("x", {}) + "-limited.png";
    rlimit former{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &former), 0);
    const auto formerSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = former;
    limited.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    FileStatus status;
    bool written = true;
    std::string said;
    {
        const StderrCapture errors;
        written = WritePictureFile(image, path.c_str(), &status);
        said = errors.Text();
    }
    setrlimit(RLIMIT_FSIZE, &former);
    std::signal(SIGXFSZ, formerSignal);
    EXPECT_FALSE(written);
    EXPECT_EQ(status.Text(), "file too large");
    EXPECT_EQ(said, "");
    EXPECT_FALSE(std::filesystem::exists(path));
}

// Each kind's own limit: a PNG is never held to BMP's 4 GiB.
TEST(WritePictureFile, FitsEachKindsOwnLimit)
{
    struct Case {
        const char* name;
        std::int64_t width, height;
        bool fits;
        FileFault fault;
    };
    const Case cases[] = {
        {"out.bmp", 48000, 32000, false, FileFault::TooLargeForBmp},
        {"out.PNG", 48000, 32000, true, FileFault::None},
        {"out.bmp", 16000, 16000, true, FileFault::None},
        {"out.png", std::int64_t(1) << 31, 1, false, FileFault::PictureTooLarge},
        {"out.jpg", 10, 10, false, FileFault::NotAPictureName},
    };
    for (const Case& c : cases) {
        FileStatus status;
        EXPECT_EQ(PictureFileFits(c.name, c.width, c.height, 3, &status), c.fits) << c.name << " " << c.width;
        EXPECT_EQ(status.fault, c.fault) << c.name << " " << c.width;
    }
}

TEST(WritePictureFile, PngRefusesWhatIsNotARegularFile)
{
    DibImage image;
    ASSERT_TRUE(image.Create(3, 2, 3));
    // Both names end in .png so that they pass the choice by extension and the refusal comes from
    // the kind of file.
    const std::string fifo = WriteTempFile("x", {}) + "-fifo.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = WriteTempFile("x", {}) + "-folder.png";
    std::filesystem::create_directory(folder);
    for (const std::string& path : {fifo, folder}) {
        FileStatus status;
        EXPECT_FALSE(WritePictureFile(image, path.c_str(), &status)) << path;
        EXPECT_EQ(status.fault, FileFault::NotRegularFile) << status.Text();
    }
    // The fifo must still be one afterwards: a writer that replaced the path with a new file would
    // have destroyed it.
    struct stat info {};
    ASSERT_EQ(::stat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    ::unlink(fifo.c_str());
}

} // namespace
