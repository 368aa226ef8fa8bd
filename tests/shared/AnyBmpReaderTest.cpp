#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/FileStatus.h"
#include "files/MemoryStream.h"
#include "formats/AnyBmpReader.h"
#include "formats/BmpInfoHeader.h"
#include "formats/PictureFile.h"
#include "formats/PictureImport.h"
#include "picture/DibImage.h"
#include "Fixtures.h"

namespace {

// A picture as blue, green, red per pixel, top row first.
using Pixels = std::vector<std::vector<RgbQuad>>;

// A BMP file of any kind, laid out here byte by byte so that each test states what it stores.
struct BmpFile {
    std::uint32_t headerSize = 40;
    std::int32_t width = 4;
    std::int32_t height = 2;
    std::uint16_t planes = 1;
    std::uint16_t bits = 24;
    std::uint32_t compression = 0;
    std::uint32_t coloursUsed = 0;
    std::uint32_t masks[4] = {};
    bool masksAfterHeader = false; // a 40-byte header's bit fields
    std::vector<RgbQuad> palette;
    int entrySize = 4;
    std::uint32_t gap = 0;
    std::optional<std::uint32_t> pixelOffset;
    Bytes pixels; // as stored

    Bytes Encode() const
    {
        BmpInfoHeader info;
        info.headerSize = headerSize;
        info.width = width;
        info.height = height;
        info.planes = planes;
        info.bitsPerPixel = bits;
        info.compression = compression;
        info.imageSize = std::uint32_t(pixels.size());
        info.coloursUsed = coloursUsed;
        info.redMask = masks[0], info.greenMask = masks[1], info.blueMask = masks[2], info.alphaMask = masks[3];
        std::uint8_t block[BmpInfoHeader::LargestSize] = {};
        info.Store(block);
        Bytes header(block, block + headerSize);
        if (headerSize == BmpInfoHeader::CoreSize) {
            const std::uint16_t core[] = {std::uint16_t(width), std::uint16_t(height), planes, bits};
            for (int i = 0; i < 4; ++i)
                header[std::size_t(4 + 2 * i)] = std::uint8_t(core[i]), header[std::size_t(5 + 2 * i)] = core[i] >> 8;
        }
        if (masksAfterHeader)
            for (int i = 0; i < (compression == 6 ? 4 : 3); ++i)
                Put32(header, masks[i]);
        for (const RgbQuad& entry : palette) {
            header.insert(header.end(), {entry.blue, entry.green, entry.red});
            if (entrySize == 4)
                header.push_back(0);
        }
        header.insert(header.end(), gap, 0xEE);
        const std::uint32_t offset = pixelOffset.value_or(14 + std::uint32_t(header.size()));
        Bytes file = {'B', 'M'};
        Put32(file, std::uint32_t(14 + header.size() + pixels.size()));
        Put32(file, 0);
        Put32(file, offset);
        file.insert(file.end(), header.begin(), header.end());
        file.insert(file.end(), pixels.begin(), pixels.end());
        return file;
    }

    static void Put32(Bytes& out, std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            out.push_back(std::uint8_t(value >> (8 * i)));
    }
};

std::vector<RgbQuad> Colours(int count)
{
    std::vector<RgbQuad> colours;
    for (int i = 0; i < count; ++i)
        colours.push_back({std::uint8_t(i * 37), std::uint8_t(255 - i * 11), std::uint8_t(i * 91 + 5), 0});
    return colours;
}

// Rows of bits-wide fields, the leftmost in the highest bits, each row padded to 4 bytes; the
// rows given top first, stored bottom-up unless topDown.
Bytes PackRows(const std::vector<std::vector<std::uint64_t>>& topFirst, int bits, bool topDown = false)
{
    Bytes out;
    for (std::size_t i = 0; i < topFirst.size(); ++i) {
        const std::vector<std::uint64_t>& row = topFirst[topDown ? i : topFirst.size() - 1 - i];
        Bytes bytes;
        if (bits < 8) {
            bytes.assign((row.size() * std::size_t(bits) + 7) / 8, 0);
            for (std::size_t x = 0; x < row.size(); ++x)
                bytes[x * std::size_t(bits) / 8] |= std::uint8_t(row[x] << (8 - bits - int(x * std::size_t(bits) % 8)));
        } else {
            for (const std::uint64_t value : row)
                for (int b = 0; b < bits / 8; ++b)
                    bytes.push_back(std::uint8_t(value >> (8 * b)));
        }
        bytes.resize((bytes.size() + 3) / 4 * 4, 0);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

// An indexed picture of w x h whose index at (x, y) is (x + 2y) mod colours.
struct IndexedCase {
    std::vector<std::vector<std::uint64_t>> indices;
    Pixels expected;
};

IndexedCase Indexed(int width, int height, int colours, const std::vector<RgbQuad>& palette)
{
    IndexedCase c;
    for (int y = 0; y < height; ++y) {
        c.indices.emplace_back();
        c.expected.emplace_back();
        for (int x = 0; x < width; ++x) {
            const int index = (x + 2 * y) % colours;
            c.indices.back().push_back(std::uint64_t(index));
            c.expected.back().push_back(index < int(palette.size()) ? palette[std::size_t(index)] : RgbQuad{});
        }
    }
    return c;
}

// Bit fields: the field values at (x, y) are (3x + 5y + 7c) mod (max + 1) for channel c, each
// expected as v x 255 / max rounded (a channel without a field is 0).
struct FieldsCase {
    std::vector<std::vector<std::uint64_t>> words;
    Pixels expected;
};

FieldsCase Fields(int width, int height, const std::uint32_t (&masks)[4])
{
    FieldsCase c;
    for (int y = 0; y < height; ++y) {
        c.words.emplace_back();
        c.expected.emplace_back();
        for (int x = 0; x < width; ++x) {
            std::uint64_t word = 0;
            double out[3] = {};
            for (int channel = 0; channel < 4; ++channel) {
                const std::uint32_t mask = masks[channel];
                if (mask == 0)
                    continue;
                int shift = 0;
                while (!(mask >> shift & 1))
                    ++shift;
                const std::uint64_t max = std::uint64_t(mask) >> shift;
                const std::uint64_t value = std::uint64_t(3 * x + 5 * y + 7 * channel) % (max + 1);
                word |= value << shift;
                if (channel < 3)
                    out[channel] = std::floor(double(value) * 255.0 / double(max) + 0.5);
            }
            c.words.back().push_back(word);
            c.expected.back().push_back({std::uint8_t(out[2]), std::uint8_t(out[1]), std::uint8_t(out[0]), 0});
        }
    }
    return c;
}

struct ReadCase {
    const char* name;
    std::function<BmpFile(Pixels&)> make; // fills the expected pixels
    int bytesPerPixel;
};

::testing::AssertionResult Shows(const DibImage& image, const Pixels& expected)
{
    if (image.Height() != int(expected.size()) || image.Width() != int(expected[0].size()))
        return ::testing::AssertionFailure() << "size " << image.Width() << " x " << image.Height();
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            RgbQuad got{};
            if (image.BytesPerPixel() == 1) {
                image.GetColourTable(image.Row(y)[x], 1, &got);
            } else {
                const std::uint8_t* p = image.Row(y) + 3 * x;
                got = {p[0], p[1], p[2], 0};
            }
            const RgbQuad want = expected[std::size_t(y)][std::size_t(x)];
            if (got.blue != want.blue || got.green != want.green || got.red != want.red)
                return ::testing::AssertionFailure()
                       << "(" << x << ", " << y << ") is " << int(got.red) << " " << int(got.green) << " "
                       << int(got.blue) << ", expected " << int(want.red) << " " << int(want.green) << " "
                       << int(want.blue);
        }
    }
    return ::testing::AssertionSuccess();
}

class ReadAnyBmpReads : public ::testing::TestWithParam<ReadCase> {};

// Each kind decoded as its definition says, and the same through the programs' open path.
TEST_P(ReadAnyBmpReads, EveryKind)
{
    Pixels expected;
    const Bytes file = GetParam().make(expected).Encode();
    MemoryStream stream(file);
    DibImage image;
    FileStatus status;
    ASSERT_TRUE(ReadAnyBmp(stream, image, &status)) << status.Text();
    EXPECT_EQ(image.BytesPerPixel(), GetParam().bytesPerPixel);
    EXPECT_TRUE(Shows(image, expected));

    DibImage opened;
    ASSERT_TRUE(OpenPictureFile(WriteTempFile(std::string(GetParam().name) + ".bmp", file).c_str(), opened, &status))
        << status.Text();
    EXPECT_TRUE(Shows(opened, expected));
}

BmpFile IndexedFile(int bits, int width, int height, bool topDown, Pixels& expected)
{
    BmpFile f;
    f.bits = std::uint16_t(bits);
    f.width = width;
    f.height = topDown ? -height : height;
    f.palette = Colours(1 << bits);
    const IndexedCase c = Indexed(width, height, 1 << bits, f.palette);
    f.pixels = PackRows(c.indices, bits, topDown);
    expected = c.expected;
    return f;
}

BmpFile FieldsFile(int bits, std::uint32_t headerSize, std::uint32_t compression, const std::uint32_t (&masks)[4],
                   Pixels& expected)
{
    BmpFile f;
    f.headerSize = headerSize;
    f.bits = std::uint16_t(bits);
    f.width = 5;
    f.height = 3;
    f.compression = compression;
    for (int i = 0; i < 4; ++i)
        f.masks[i] = masks[i];
    f.masksAfterHeader = headerSize == 40;
    const FieldsCase c = Fields(f.width, f.height, masks);
    f.pixels = PackRows(c.words, bits);
    expected = c.expected;
    return f;
}

// Runs of the codes' colours painted by hand: what the run-length cases below mean.
Pixels Blank(int width, int height, RgbQuad colour = {})
{
    return Pixels(std::size_t(height), std::vector<RgbQuad>(std::size_t(width), colour));
}

const std::uint32_t Rgb565[4] = {0xF800, 0x07E0, 0x001F, 0};
const std::uint32_t Rgb555[4] = {0x7C00, 0x03E0, 0x001F, 0};

INSTANTIATE_TEST_SUITE_P(
    Kinds, ReadAnyBmpReads,
    ::testing::Values(ReadCase{"1-bit", [](Pixels& e) { return IndexedFile(1, 13, 3, false, e); }, 1},
                      ReadCase{"2-bit", [](Pixels& e) { return IndexedFile(2, 7, 3, false, e); }, 1},
                      ReadCase{"4-bit", [](Pixels& e) { return IndexedFile(4, 5, 4, false, e); }, 1},
                      ReadCase{"1-bit-top-down", [](Pixels& e) { return IndexedFile(1, 9, 3, true, e); }, 1},
                      // Fewer colours than the depth indexes: the rest are black.
                      ReadCase{"4-bit-6-colours",
                               [](Pixels& e) {
                                   BmpFile f = IndexedFile(4, 6, 3, false, e);
                                   f.coloursUsed = 6;
                                   f.palette.resize(6);
                                   e = Indexed(6, 3, 16, f.palette).expected;
                                   return f;
                               },
                               1},
                      // 300 colours declared for 8 bits: the first 256 are the table, the rest skipped.
                      ReadCase{"8-bit-300-colours",
                               [](Pixels& e) {
                                   BmpFile f = IndexedFile(8, 20, 2, false, e);
                                   f.coloursUsed = 300;
                                   f.palette.resize(300, RgbQuad{1, 2, 3, 0});
                                   return f;
                               },
                               1},
                      // OS/2 1.x: 16-bit sizes and three-byte colours.
                      ReadCase{"os2-core-8-bit",
                               [](Pixels& e) {
                                   BmpFile f = IndexedFile(8, 6, 2, false, e);
                                   f.headerSize = 12;
                                   f.entrySize = 3;
                                   return f;
                               },
                               1},
                      // OS/2 2.x headers, cut short or whole; what lies past the 40th byte is no mask.
                      ReadCase{"os2-16-byte-4-bit",
                               [](Pixels& e) {
                                   BmpFile f = IndexedFile(4, 5, 2, false, e);
                                   f.headerSize = 16;
                                   return f;
                               },
                               1},
                      ReadCase{"os2-64-byte-24-bit",
                               [](Pixels& e) {
                                   BmpFile f;
                                   f.headerSize = 64;
                                   f.masks[0] = 0xFFFFFFFF;
                                   const FieldsCase c = Fields(3, 2, {0xFF0000, 0xFF00, 0xFF, 0});
                                   f.width = 3;
                                   f.pixels = PackRows(c.words, 24);
                                   e = c.expected;
                                   return f;
                               },
                               3},
                      // The pixels where the file header puts them, past a gap.
                      ReadCase{"offset-past-gap",
                               [](Pixels& e) {
                                   BmpFile f = IndexedFile(4, 5, 2, false, e);
                                   f.gap = 10;
                                   return f;
                               },
                               1},
                      ReadCase{"16-bit-555", [](Pixels& e) { return FieldsFile(16, 40, 0, Rgb555, e); }, 3},
                      ReadCase{"16-bit-565", [](Pixels& e) { return FieldsFile(16, 40, 3, Rgb565, e); }, 3},
                      ReadCase{"16-bit-2-3-1",
                               [](Pixels& e) {
                                   return FieldsFile(16, 40, 3, {0x30, 0x0E, 0x01, 0}, e);
                               },
                               3},
                      ReadCase{"16-bit-3-10-3",
                               [](Pixels& e) {
                                   return FieldsFile(16, 56, 3, {0xE000, 0x1FF8, 0x0007, 0}, e);
                               },
                               3},
                      ReadCase{"16-bit-4-4-4-4",
                               [](Pixels& e) {
                                   return FieldsFile(16, 40, 6, {0x0F00, 0xF0, 0x0F, 0xF000}, e);
                               },
                               3},
                      ReadCase{"32-bit-10-10-10-2",
                               [](Pixels& e) {
                                   return FieldsFile(32, 124, 3, {0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000}, e);
                               },
                               3},
                      ReadCase{"32-bit-7-1-8-7",
                               [](Pixels& e) {
                                   return FieldsFile(32, 108, 3, {0xFE000000, 0x01000000, 0xFF0000, 0xFE00}, e);
                               },
                               3},
                      ReadCase{"32-bit-wide-fields",
                               [](Pixels& e) {
                                   return FieldsFile(32, 52, 3, {0xFFFFF000, 0x800, 0, 0}, e);
                               },
                               3},
                      ReadCase{"24-bit-108-byte-header",
                               [](Pixels& e) {
                                   BmpFile f;
                                   f.headerSize = 108;
                                   const FieldsCase c = Fields(3, 2, {0xFF0000, 0xFF00, 0xFF, 0});
                                   f.width = 3;
                                   f.pixels = PackRows(c.words, 24);
                                   e = c.expected;
                                   return f;
                               },
                               3},
                      // Linear light in 2.13 fixed point: 0, a half, one, beyond one, below zero; sRGB's curve.
                      ReadCase{"64-bit",
                               [](Pixels& e) {
                                   BmpFile f;
                                   f.bits = 64;
                                   f.width = 5;
                                   f.height = 1;
                                   const std::uint64_t words[] = {0, 4096, 8192, 12000, 0xF000};
                                   for (std::uint64_t level : words)
                                       for (int c = 0; c < 4; ++c)
                                           f.pixels.push_back(std::uint8_t(level)),
                                               f.pixels.push_back(std::uint8_t(level >> 8));
                                   f.pixels.resize(40, 0);
                                   const std::uint8_t shown[] = {0, 188, 255, 255, 0};
                                   e = Blank(5, 1);
                                   for (int x = 0; x < 5; ++x)
                                       e[0][std::size_t(x)] = {shown[x], shown[x], shown[x], 0};
                                   return f;
                               },
                               3},
                      // RLE8, bottom row first: a run, an absolute run of an odd length (padded), an end of
                      // row; a run, a jump right, a run, an end of row; a jump, a run, and the end before the
                      // last row. What is not coded is entry 0.
                      ReadCase{"rle8-jumps",
                               [](Pixels& e) {
                                   BmpFile f;
                                   f.bits = 8;
                                   f.compression = 1;
                                   f.width = 6;
                                   f.height = 4;
                                   f.palette = Colours(256);
                                   f.pixels = {3, 5, 0, 3, 1, 2, 3, 0, 0, 0, 2, 7, 0, 2,
                                               1, 0, 1, 9, 0, 0, 0, 2, 2, 0, 1, 4, 0, 1};
                                   const auto& p = f.palette;
                                   e = Blank(6, 4, p[0]);
                                   for (int x = 0; x < 3; ++x)
                                       e[3][std::size_t(x)] = p[5];
                                   e[3][3] = p[1], e[3][4] = p[2], e[3][5] = p[3];
                                   e[2][0] = e[2][1] = p[7];
                                   e[2][3] = p[9];
                                   e[1][2] = p[4];
                                   return f;
                               },
                               1},
                      // The padding of an odd width coded too, as ImageMagick writes it: dropped.
                      ReadCase{"rle8-coded-padding",
                               [](Pixels& e) {
                                   BmpFile f;
                                   f.bits = 8;
                                   f.compression = 1;
                                   f.width = 3;
                                   f.height = 1;
                                   f.palette = Colours(256);
                                   f.pixels = {3, 7, 1, 0, 0, 1};
                                   e = Blank(3, 1, f.palette[7]);
                                   return f;
                               },
                               1},
                      // RLE4: a run alternates its two indices; a jump; an absolute run of 3 takes 2 bytes.
                      ReadCase{"rle4",
                               [](Pixels& e) {
                                   BmpFile f;
                                   f.bits = 4;
                                   f.compression = 2;
                                   f.width = 7;
                                   f.height = 2;
                                   f.palette = Colours(16);
                                   f.pixels = {5, 0x12, 0, 0, 0, 2, 1, 0, 0, 3, 0xAB, 0xC0, 2, 0x44, 0, 0, 0, 1};
                                   const auto& p = f.palette;
                                   e = Blank(7, 2, p[0]);
                                   e[1][0] = p[1], e[1][1] = p[2], e[1][2] = p[1], e[1][3] = p[2], e[1][4] = p[1];
                                   e[0][1] = p[10], e[0][2] = p[11], e[0][3] = p[12], e[0][4] = p[4], e[0][5] = p[4];
                                   return f;
                               },
                               1},
                      // RLE24: a run of one colour, a jump, a run; an absolute run of three padded to 16 bits.
                      ReadCase{"rle24",
                               [](Pixels& e) {
                                   BmpFile f;
                                   f.headerSize = 64;
                                   f.compression = 4;
                                   f.width = 5;
                                   f.height = 2;
                                   f.pixels = {2, 10, 20, 30, 0, 2, 1, 0, 2, 1, 2, 3, 0, 0,
                                               0, 3,  4,  5,  6, 7, 8, 9, 1, 1, 1, 0, 0, 1};
                                   e = Blank(5, 2);
                                   e[1][0] = e[1][1] = {10, 20, 30, 0};
                                   e[1][3] = e[1][4] = {1, 2, 3, 0};
                                   e[0][0] = {4, 5, 6, 0}, e[0][1] = {7, 8, 9, 0}, e[0][2] = {1, 1, 1, 0};
                                   return f;
                               },
                               3}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

struct RefusedCase {
    const char* name;
    std::function<Bytes()> make;
    std::string reason;
};

BmpFile Plain()
{
    Pixels ignored;
    return IndexedFile(4, 5, 2, false, ignored);
}

Bytes WithField(BmpFile f, const std::function<void(BmpFile&)>& change)
{
    change(f);
    return f.Encode();
}

class ReadAnyBmpRefuses : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ReadAnyBmpRefuses, ADamagedOrImpossibleHeader)
{
    const Bytes file = GetParam().make();
    MemoryStream stream(file);
    DibImage image;
    ASSERT_TRUE(image.Create(2, 2, 3));
    FileStatus status;
    EXPECT_FALSE(ReadAnyBmp(stream, image, &status));
    EXPECT_FALSE(image.IsValid());
    EXPECT_EQ(status.Text(), GetParam().reason);
    FileStatus opened;
    EXPECT_FALSE(OpenPictureFile(WriteTempFile(std::string(GetParam().name) + ".bmp", file).c_str(), image, &opened));
    EXPECT_EQ(opened.Text(), GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, ReadAnyBmpRefuses,
    ::testing::Values(
        RefusedCase{"header-70", [] { return WithField(Plain(), [](BmpFile& f) { f.headerSize = 70; }); },
                    "BMP header of 70 bytes: no BMP header has that size"},
        RefusedCase{"cut-header",
                    [] {
                        Bytes b = Plain().Encode();
                        b.resize(30);
                        return b;
                    },
                    "file ends inside the header"},
        RefusedCase{"3-bit", [] { return WithField(Plain(), [](BmpFile& f) { f.bits = 3; }); },
                    "3-bit BMP: no BMP has that depth"},
        RefusedCase{"planes", [] { return WithField(Plain(), [](BmpFile& f) { f.planes = 2; }); },
                    "BMP with 2 planes: only 1 is read"},
        RefusedCase{"compression-9", [] { return WithField(Plain(), [](BmpFile& f) { f.compression = 9; }); },
                    "BMP compression 9: not a compression this program reads"},
        RefusedCase{"rle4-of-8-bit",
                    [] {
                        return WithField(Plain(), [](BmpFile& f) {
                            f.bits = 8;
                            f.compression = 2;
                        });
                    },
                    "8-bit BMP with a compression that depth cannot have"},
        RefusedCase{"huffman",
                    [] {
                        return WithField(Plain(), [](BmpFile& f) {
                            f.headerSize = 64;
                            f.bits = 1;
                            f.compression = 3;
                        });
                    },
                    "BMP coded with OS/2's Huffman 1D: not read"},
        RefusedCase{"jpeg",
                    [] {
                        return WithField(Plain(), [](BmpFile& f) {
                            f.bits = 0;
                            f.compression = 4;
                        });
                    },
                    "BMP holding a JPEG picture: not read"},
        RefusedCase{"png", [] { return WithField(Plain(), [](BmpFile& f) { f.compression = 5; }); },
                    "BMP holding a PNG picture: not read"},
        RefusedCase{"overlapping-masks",
                    [] {
                        Pixels e;
                        return FieldsFile(16, 40, 3, {0xF800, 0x0FE0, 0x001F, 0}, e).Encode();
                    },
                    "BMP bit-field masks that overlap, have gaps or pass the pixel"},
        RefusedCase{"mask-with-a-gap",
                    [] {
                        Pixels e;
                        return FieldsFile(32, 56, 3, {0xFF0000, 0xF0F0, 0xFF, 0}, e).Encode();
                    },
                    "BMP bit-field masks that overlap, have gaps or pass the pixel"},
        RefusedCase{"mask-past-16-bits",
                    [] {
                        Pixels e;
                        return FieldsFile(16, 108, 3, {0x1F0000, 0x07E0, 0x001F, 0}, e).Encode();
                    },
                    "BMP bit-field masks that overlap, have gaps or pass the pixel"},
        RefusedCase{"offset-in-header", [] { return WithField(Plain(), [](BmpFile& f) { f.pixelOffset = 40; }); },
                    "pixel data offset inside the headers"},
        RefusedCase{"offset-in-table", [] { return WithField(Plain(), [](BmpFile& f) { f.pixelOffset = 100; }); },
                    "pixel data offset inside the colour table"},
        RefusedCase{"cut-rows",
                    [] {
                        Bytes b = Plain().Encode();
                        b.resize(b.size() - 5);
                        return b;
                    },
                    "file ends inside the pixel data"},
        RefusedCase{"rle-top-down",
                    [] {
                        return WithField(Plain(), [](BmpFile& f) {
                            f.compression = 2;
                            f.height = -2;
                            f.pixels = {0, 1};
                        });
                    },
                    "run-length coded BMP stored top-down: the codes run bottom-up only"},
        RefusedCase{"rle-past-row",
                    [] {
                        return WithField(Plain(), [](BmpFile& f) {
                            f.compression = 2;
                            f.pixels = {3, 0x11, 6, 0x22, 0, 1}; // past the row's 8 padded pixels
                        });
                    },
                    "run-length code passes the end of row 0"},
        RefusedCase{"rle-jump-past-picture",
                    [] {
                        return WithField(Plain(), [](BmpFile& f) {
                            f.compression = 2;
                            f.pixels = {0, 2, 1, 3, 0, 1};
                        });
                    },
                    "run-length code passes the end of the picture"},
        // An absolute run of odd length whose padding byte the data no longer holds (the fuzzer's).
        RefusedCase{"rle-padding-cut",
                    [] {
                        return WithField(Plain(), [](BmpFile& f) {
                            f.bits = 8;
                            f.coloursUsed = 16;
                            f.compression = 1;
                            f.pixels = {0, 3, 1, 2, 3};
                        });
                    },
                    "run-length data ends inside row 0, before its end code"},
        RefusedCase{"rle-cut",
                    [] {
                        return WithField(Plain(), [](BmpFile& f) {
                            f.compression = 2;
                            f.pixels = {5, 0x11, 0, 0, 2};
                        });
                    },
                    "run-length data ends inside row 1, before its end code"}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

// No BMP reaches Qt's BMP reader: the importer, handed one, does not know it.
TEST(ImportPicture, IsNeverABmpReader)
{
    Pixels ignored;
    const Bytes file = FieldsFile(16, 40, 3, Rgb565, ignored).Encode();
    MemoryStream stream(file);
    DibImage image;
    FileStatus status;
    EXPECT_FALSE(ImportPicture(stream, image, &status));
    EXPECT_EQ(status.fault, FileFault::NotAPicture) << status.Text();
}

} // namespace
