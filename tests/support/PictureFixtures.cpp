/*
 * Builds picture files in memory, some through QImageWriter and others byte by byte where a
 * header, chunk or strip has to be exactly so. The hand-made ones append to a Bytes vector:
 * Put16() and Put32() low byte first for GIF, BMP and TIFF, PutBig32() and PutChunk() for PNG. An
 * encoding that Qt refuses comes back as empty bytes; ImportFixtures() collects the pictures under
 * their file names, and WriteImportFixtures() writes them out and turns the first empty one into a
 * message. The functions that patch a finished PNG, JPEG or TIFF rely on the order of its parts.
 */
#include "PictureFixtures.h"

#include <cstdint>
#include <filesystem>

#include <QBuffer>
#include <QImageWriter>

#include "FileContents.h"

namespace {

// Thirteen pixels fill no whole number of bytes at 1 or 4 bits and need row padding at 24, and the
// unequal sides show a turned picture. Larger sizes would make the products in FixturePattern()
// wrap: they now reach 12 * 19 = 228, 6 * 36 = 216 and 18 * 14 = 252.
constexpr int Width = 13;
constexpr int Height = 7;

// The image through Qt's writer for the format, set up as `setUp` says; empty when it fails.
template <typename SetUp>
Bytes EncodeWith(const QImage& image, const char* format, SetUp setUp)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // Before write(), which reads the writer's settings.
    setUp(writer);
    if (!writer.write(image))
        return {};
    return Bytes(data.begin(), data.end());
}

// A quality of -1 leaves the choice to Qt's writer.
Bytes Encode(const QImage& image, const char* format, int quality = -1)
{
    return EncodeWith(image, format, [quality](QImageWriter& writer) { writer.setQuality(quality); });
}

// Qt's TIFF writer takes its compression as a number: 1 is LZW.
Bytes EncodeTiff(const QImage& image, int compression)
{
    return EncodeWith(image, "tiff", [compression](QImageWriter& writer) { writer.setCompression(compression); });
}

// Low byte first: 0x1234 becomes 34 12. Bits above the sixteenth are dropped.
void Put16(Bytes& out, std::uint32_t value)
{
    out.push_back(std::uint8_t(value));
    out.push_back(std::uint8_t(value >> 8));
}

void Put32(Bytes& out, std::uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// The CRC-32 that PNG chunks carry, taken bit by bit, low bit first.
std::uint32_t Crc32(const std::uint8_t* bytes, std::size_t count)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        // 0 - (crc & 1) is all ones when the low bit is set and 0 otherwise, so the polynomial is
        // applied only for a set bit.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutBig32(Bytes& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(value >> shift));
}

// The length counts the data alone, while the CRC covers type and data but not the length; hence
// `start` is taken after the length is written. An empty IEND has length 0 and a CRC over its four
// letters.
void PutChunk(Bytes& png, const char* type, const Bytes& data)
{
    PutBig32(png, std::uint32_t(data.size()));
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    PutBig32(png, Crc32(png.data() + start, png.size() - start));
}

// A GIF89a of an indexed picture: a global colour table of 256 entries and LZW data of 9-bit
// literal codes, with a clear code often enough that the code size never grows.
Bytes EncodeGif(const QImage& indexed)
{
    Bytes out = {'G', 'I', 'F', '8', '9', 'a'};
    Put16(out, std::uint32_t(indexed.width()));
    Put16(out, std::uint32_t(indexed.height()));
    out.insert(out.end(), {0xF7, 0, 0}); // global table of 2^8 entries
    for (int i = 0; i < 256; ++i) {
        // The header promises 256 entries, so a shorter table is filled up with black: 200 colours
        // are followed by 56 black ones.
        const QRgb colour = i < indexed.colorCount() ? indexed.color(i) : 0;
        out.insert(out.end(), {std::uint8_t(qRed(colour)), std::uint8_t(qGreen(colour)), std::uint8_t(qBlue(colour))});
    }
    out.push_back(0x2C);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, std::uint32_t(indexed.width()));
    Put16(out, std::uint32_t(indexed.height()));
    out.push_back(0);
    out.push_back(8); // LZW minimum code size
    Bytes codes;
    std::uint32_t bits = 0;
    int used = 0;
    // Appends a 9-bit code, low bit first, and moves out every full byte. At most 7 bits wait
    // between calls, so `bits` never holds more than 16.
    auto put = [&](std::uint32_t code) {
        bits |= code << used;
        used += 9;
        while (used >= 8) {
            codes.push_back(std::uint8_t(bits));
            bits >>= 8;
            used -= 8;
        }
    };
    constexpr std::uint32_t Clear = 256, End = 257;
    int sinceClear = 0;
    put(Clear);
    for (int y = 0; y < indexed.height(); ++y) {
        for (int x = 0; x < indexed.width(); ++x) {
            // A decoder adds a table entry for each code after the first since a clear, from 258
            // on, and goes to 10-bit codes when the table reaches 512. 250 literals add 249
            // entries, up to 506, so the codes stay at 9 bits. The pixel that follows the new
            // clear code is already counted, hence 1.
            if (sinceClear++ == 250) {
                put(Clear);
                sinceClear = 1;
            }
            put(indexed.constScanLine(y)[x]);
        }
    }
    put(End);
    // The last bits, with zeros above them, make a byte of their own.
    if (used > 0)
        codes.push_back(std::uint8_t(bits));
    // GIF data goes in blocks of at most 255 bytes, each after its length; the block of length 0
    // below ends them. A 13 x 7 picture has 93 codes of 9 bits, which is 105 bytes and a single
    // block.
    for (std::size_t at = 0; at < codes.size(); at += 255) {
        const std::size_t length = std::min<std::size_t>(255, codes.size() - at);
        out.push_back(std::uint8_t(length));
        out.insert(out.end(), codes.begin() + std::ptrdiff_t(at), codes.begin() + std::ptrdiff_t(at + length));
    }
    out.push_back(0);
    out.push_back(0x3B);
    return out;
}

// A BMP of the kinds the BMP reader leaves to Qt: an information header of 40, 108 or 124
// bytes, 1, 4, 16, 24 or 32 bits per pixel; 16 and 32 bits with bit-field masks; rows bottom-up,
// or top-down with a negative height.
Bytes EncodeBmp(const QImage& source, int headerSize, int bits, bool topDown = false)
{
    const QImage rgb = source.convertToFormat(QImage::Format_RGB32);
    QImage indexed;
    // A source that is already Indexed8 keeps its indices and its colour table.
    if (bits <= 8)
        indexed = source.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    const int colours = bits <= 8 ? 1 << bits : 0;
    const bool fields = bits == 16 || bits == 32;
    const std::uint32_t masks[3] = {bits == 16 ? 0xF800u : 0xFF0000u, bits == 16 ? 0x07E0u : 0xFF00u,
                                    bits == 16 ? 0x001Fu : 0xFFu};
    // Rows are rounded up to 4 bytes: 13 pixels take 52 bits and 8 bytes at 4 bits, 312 bits and
    // 40 bytes at 24.
    const std::uint32_t stride = (std::uint32_t(source.width()) * std::uint32_t(bits) + 31) / 32 * 4;
    // The longer headers have fields for the masks; after one of 40 bytes they are 12 bytes more,
    // which the pixel offset must count: 14 + 40 + 12 = 66 for 16 bits.
    const std::uint32_t extraMasks = fields && headerSize == 40 ? 12 : 0;
    const std::uint32_t offset = 14 + std::uint32_t(headerSize) + extraMasks + 4 * std::uint32_t(colours);
    Bytes out = {'B', 'M'};
    Put32(out, offset + stride * std::uint32_t(source.height()));
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, std::uint32_t(headerSize));
    Put32(out, std::uint32_t(source.width()));
    // A negative height goes in as two's complement: -7 is stored as 0xFFFFFFF9.
    Put32(out, std::uint32_t(topDown ? -source.height() : source.height()));
    Put16(out, 1);
    Put16(out, std::uint32_t(bits));
    Put32(out, fields ? 3 : 0);
    Put32(out, stride * std::uint32_t(source.height()));
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, std::uint32_t(colours));
    Put32(out, 0);
    // The longer headers hold the mask fields at 24 bits too, where the compression of 0 leaves
    // them without effect. Leaving them out would shift every field after them.
    if (headerSize > 40 || extraMasks) {
        for (std::uint32_t mask : masks)
            Put32(out, mask);
    }
    // These bring the header to its stated size: 40 + 12 of masks + 4 + 4 + 48 = 108, and 16 more
    // make 124.
    if (headerSize > 40) {
        Put32(out, 0);                // no alpha
        Put32(out, 0x73524742);       // sRGB
        out.insert(out.end(), 48, 0); // end points and gamma
        if (headerSize > 108)
            out.insert(out.end(), 16, 0); // intent, profile, reserved
    }
    for (int i = 0; i < colours; ++i) {
        const QRgb colour = i < indexed.colorCount() ? indexed.color(i) : 0;
        out.insert(out.end(),
                   {std::uint8_t(qBlue(colour)), std::uint8_t(qGreen(colour)), std::uint8_t(qRed(colour)), 0});
    }
    for (int i = 0; i < source.height(); ++i) {
        const int y = topDown ? i : source.height() - 1 - i;
        // Zeroed, as the packed pixels are ORed in and the padding is never written.
        Bytes row(stride, 0);
        for (int x = 0; x < source.width(); ++x) {
            const QRgb colour = reinterpret_cast<const QRgb*>(rgb.constScanLine(y))[x];
            switch (bits) {
            case 1:
            case 4: {
                const int index = indexed.constScanLine(y)[x] & (colours - 1);
                const int perByte = 8 / bits;
                // The leftmost pixel takes the highest bits: at 4 bits, x = 0 is shifted by 4 and
                // x = 1 by 0; at 1 bit, x = 0 is shifted by 7.
                row[std::size_t(x / perByte)] |= std::uint8_t(index << ((perByte - 1 - x % perByte) * bits));
                break;
            }
            case 16: {
                // Five, six and five bits, placed as the masks above say: pure red is 31 << 11 =
                // 0xF800.
                const std::uint32_t value = std::uint32_t(qRed(colour) >> 3) << 11 |
                                            std::uint32_t(qGreen(colour) >> 2) << 5 | std::uint32_t(qBlue(colour) >> 3);
                row[std::size_t(2 * x)] = std::uint8_t(value);
                row[std::size_t(2 * x + 1)] = std::uint8_t(value >> 8);
                break;
            }
            default:
                // QRgb has blue in its lowest byte, so taking bytes upwards gives the file's blue,
                // green, red; at 32 bits a fourth follows, which no mask covers.
                for (int c = 0; c < bits / 8; ++c)
                    row[std::size_t(x * bits / 8 + c)] = std::uint8_t(colour >> (8 * c));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

// Takes only the size of `source`; the pixels are indices of its own. `colours` must be from 2 to
// 256, as the ramps divide by colours - 1: with 16 colours the step is 17, and entry 1 is (17,
// 238, 97).
QImage Palette(const QImage& source, int colours)
{
    QImage indexed(source.size(), QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < colours; ++i)
        table << qRgb(i * 255 / (colours - 1), 255 - i * 255 / (colours - 1), (i * 97) % 256);
    indexed.setColorTable(table);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            indexed.setPixel(x, y, uint((x + 3 * y) % colours));
    return indexed;
}

// A JPEG whose Exif data says that it is shown turned a quarter clockwise (orientation 6).
Bytes EncodeTurnedJpeg(const QImage& image)
{
    Bytes jpeg = Encode(image, "jpeg", 95);
    // The segment's length, 34, counts its own two bytes: 2 + 6 of "Exif" and zeros + 8 of TIFF
    // header + 2 of entry count + 12 of the entry + 4 of next offset. The entry is tag 0x0112 with
    // the value 6.
    const Bytes exif = {0xFF, 0xE1, 0,    34,   'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 0x2A, 0, 8, 0, 0, 0,
                        1,    0,    0x12, 0x01, 3,   0,   1,   0,   0, 0, 6,   0,   0,    0, 0, 0, 0, 0};
    // Right after the two bytes that start a JPEG. Failed encoding stays empty, so that it is
    // still reported as such. The pixels are stored unturned, 13 x 7; a reader that heeds the
    // orientation shows 7 x 13.
    if (jpeg.size() > 2)
        jpeg.insert(jpeg.begin() + 2, exif.begin(), exif.end());
    return jpeg;
}

} // namespace

QImage FixturePattern(bool alpha)
{
    QImage image(Width, Height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            image.setPixel(x, y, qRgba(x * 19, y * 36, (x * y * 7 + 40) % 256, alpha ? (x + y) * 14 : 255));
    return image;
}

// Needs a PNG whose first chunk is IHDR, as the format demands: after 8 bytes of signature and 4
// of length come the type at 12, the width at 16, the height at 20 and the CRC at 29. The pixel
// data stays as it was.
Bytes WithPngSize(Bytes png, int width, int height)
{
    auto put = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            png[at + std::size_t(i)] = std::uint8_t(value >> (24 - 8 * i));
    };
    put(16, std::uint32_t(width));
    put(20, std::uint32_t(height));
    // Last, because it covers the new sizes: 4 bytes of type and 13 of data. With a stale CRC a
    // reader could refuse the header before it looks at the size.
    put(29, Crc32(png.data() + 12, 17));
    return png;
}

Bytes ClaimingPng(int width, int height)
{
    // A real 1 x 1 PNG with the header's size changed.
    return WithPngSize(Encode(FixturePattern(false).copy(0, 0, 1, 1), "png"), width, height);
}

// Writes the deflate stream directly, so that a huge picture needs neither its pixels in memory
// nor a compressor: 258 zero bytes cost 13 bits. Both sizes must be at least 1, as bytes - 1 would
// wrap round for an empty picture.
Bytes BlankRgbaPng(int width, int height)
{
    // Each row is a filter byte and 4 bytes a pixel, all 0: 100 x 10 pixels make 10 * 401 = 4010
    // bytes.
    const std::uint64_t bytes = std::uint64_t(height) * (1 + 4 * std::uint64_t(width));
    Bytes deflated = {0x78, 0x01};
    std::uint32_t bits = 0;
    int used = 0;
    const auto put = [&](std::uint32_t value, int count) {
        bits |= value << used;
        for (used += count; used >= 8; used -= 8, bits >>= 8)
            deflated.push_back(std::uint8_t(bits));
    };
    // Huffman codes go most significant bit first, other fields least.
    const auto code = [&](std::uint32_t value, int count) {
        for (int i = count - 1; i >= 0; --i)
            put(value >> i & 1, 1);
    };
    // From deflate's fixed table: the literal 0 in 8 bits, the length 258 in 8 without extra bits,
    // the distance 1 in 5 and the end of the block in 7.
    constexpr std::uint32_t Zero = 0x30, Copy258 = 0xC5, Distance1 = 0, End = 0;
    put(1, 1); // the last block
    put(1, 2); // of fixed codes
    code(Zero, 8);
    // One literal zero is out already, for the copies to repeat. Of 4010 bytes 4009 remain: 15
    // copies make 3870 and the loop after this one adds 139 literals.
    for (std::uint64_t copies = (bytes - 1) / 258; copies > 0; --copies) {
        code(Copy258, 8);
        code(Distance1, 5);
    }
    for (std::uint64_t rest = (bytes - 1) % 258; rest > 0; --rest)
        code(Zero, 8);
    code(End, 7);
    // The checksum starts on a whole byte, so the last one is filled up with zeros.
    if (used > 0)
        put(0, 8 - used);
    // Adler-32 of zeros: its sum of bytes stays 0 (plus 1), the sum of sums counts the bytes.
    PutBig32(deflated, std::uint32_t(bytes % 65521) << 16 | 1);

    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutBig32(header, std::uint32_t(width));
    PutBig32(header, std::uint32_t(height));
    // 8 bits a sample, colour type 6 (RGB with alpha), then the standard compression and filter
    // methods and no interlacing.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", deflated);
    PutChunk(png, "IEND", {});
    return png;
}

Bytes ScreenGif(int screenWidth, int screenHeight)
{
    Bytes gif = {'G', 'I', 'F', '8', '7', 'a'};
    // Only the screen takes the size asked for, cut to 16 bits each way; the image in it stays 1 x
    // 1.
    Put16(gif, std::uint32_t(screenWidth));
    Put16(gif, std::uint32_t(screenHeight));
    // No global table; then the image at (0, 0), 1 x 1, and its LZW data as the fuzzer left it.
    gif.insert(gif.end(), {0x65, 0x62, 0x00, 0x2C, 0,    0,    0,    0,    1,    0,    1,   0,
                           0x00, 0x08, 0x04, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x30, 0x00});
    return gif;
}

Bytes PngWithLongChunk(const char* type, std::uint32_t length)
{
    const Bytes small = Encode(FixturePattern(false).copy(0, 0, 1, 1), "png");
    // 8 bytes of signature, then IHDR: 4 of length, 4 of type, 13 of data and 4 of CRC.
    Bytes png(small.begin(), small.begin() + 33); // the signature and IHDR
    PutBig32(png, length);
    png.insert(png.end(), type, type + 4);
    // However long the chunk claims to be, 96 bytes follow and the file ends there, with neither a
    // CRC nor IEND.
    png.insert(png.end(), 96, 'x');
    return png;
}

namespace {

// Where each marker of a JPEG starts, up to its end; past a scan's header, its coded data.
std::vector<std::size_t> JpegMarkers(const Bytes& jpeg)
{
    std::vector<std::size_t> markers;
    // Past the start marker, which has no length.
    std::size_t at = 2;
    while (at + 3 < jpeg.size() && jpeg[at] == 0xFF && jpeg[at + 1] != 0xD9) {
        markers.push_back(at);
        const bool scan = jpeg[at + 1] == 0xDA;
        // The length is stored high byte first and counts its own two bytes, but not the two of
        // the marker.
        at += 2 + (std::size_t(jpeg[at + 2]) << 8 | jpeg[at + 3]);
        // In coded data 0xFF 0 stands for a plain 0xFF byte, and 0xD0 to 0xD7 are restart markers
        // inside the scan; any other marker ends it.
        while (scan && at + 1 < jpeg.size() &&
               !(jpeg[at] == 0xFF && jpeg[at + 1] != 0 && (jpeg[at + 1] < 0xD0 || jpeg[at + 1] > 0xD7)))
            ++at;
    }
    // The place where the walk stopped comes last, normally the end marker, so every segment in
    // the list has a successor that tells where it ends.
    markers.push_back(at);
    return markers;
}

} // namespace

// `markers` is the total wanted, not the number added: with 6 in the encoded file, 10 adds 4, and
// 6 or fewer adds none.
Bytes JpegWithMarkers(std::uint8_t marker, int markers, bool afterScan)
{
    Bytes jpeg = Encode(FixturePattern(false), "jpeg", 90);
    const std::vector<std::size_t> at = JpegMarkers(jpeg);
    const int own = int(at.size()) - 2; // all but the scan and the end
    Bytes segments;
    // The smallest segment there is: a length of 2 covers just the length itself.
    for (int i = own; i < markers; ++i)
        segments.insert(segments.end(), {0xFF, marker, 0, 2});
    // Either before the end marker or right after the start marker, ahead of the file's own
    // segments.
    jpeg.insert(jpeg.begin() + std::ptrdiff_t(afterScan ? at.back() : 2), segments.begin(), segments.end());
    return jpeg;
}

Bytes ProgressiveJpeg(const QImage& image, int scans)
{
    Bytes jpeg = EncodeWith(image, "jpeg", [](QImageWriter& writer) { writer.setProgressiveScanWrite(true); });
    // Without this, scanAt would be empty below and back() undefined.
    if (jpeg.empty())
        return {};
    const std::vector<std::size_t> at = JpegMarkers(jpeg);
    // The last scan and the segments between it and the scan before.
    std::vector<std::size_t> scanAt;
    for (std::size_t i = 0; i + 1 < at.size(); ++i)
        if (jpeg[at[i] + 1] == 0xDA)
            scanAt.push_back(i);
    // Starting after the scan before takes along the tables that the last scan may need. With a
    // single scan the group is that scan alone.
    const std::size_t last = scanAt.back(), before = scanAt.size() > 1 ? scanAt[scanAt.size() - 2] + 1 : last;
    const Bytes group(jpeg.begin() + std::ptrdiff_t(at[before]), jpeg.begin() + std::ptrdiff_t(at[last + 1]));
    Bytes repeated;
    // `scans` is the total too: a file of 10 scans asked for 12 gets two copies of the group, put
    // right behind the original.
    for (int i = int(scanAt.size()); i < scans; ++i)
        repeated.insert(repeated.end(), group.begin(), group.end());
    jpeg.insert(jpeg.begin() + std::ptrdiff_t(at[last + 1]), repeated.begin(), repeated.end());
    return jpeg;
}

QImage TallPattern()
{
    // 65 x 140, a hundred times the pixels of FixturePattern(). Green passes 255 from row 128 on,
    // and qRgb() keeps its low 8 bits: it starts again at 0.
    QImage image(Width * 5, Height * 20, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 3, y * 2, (x * y + 40) % 256));
    return image;
}

// `bits` is 8 or 16. Each colour has a plane of its own, stored as one strip of all rows: red,
// then green, then blue.
Bytes PlanarTiff(int bits)
{
    const QImage pattern = FixturePattern(false);
    const std::uint32_t sampleBytes = std::uint32_t(bits / 8);
    const std::uint32_t plane = std::uint32_t(Width * Height) * sampleBytes;
    // Has to match the number of entry() calls below, as the offsets after it build on it: Extra
    // is 8 + 2 + 120 + 4 = 134 and Data is 134 + 30 = 164. Tags must go in ascending order.
    constexpr std::uint32_t Entries = 10;
    constexpr std::uint32_t Directory = 8;
    constexpr std::uint32_t Extra = Directory + 2 + Entries * 12 + 4; // bits, offsets, counts
    constexpr std::uint32_t Data = Extra + 6 + 12 + 12;
    Bytes tiff{'I', 'I', 42, 0};
    Put32(tiff, Directory);
    Put16(tiff, Entries);
    // The value field has 4 bytes. A single number sits in it; three bit depths, offsets or counts
    // do not fit, so it then holds the place in the file where they are.
    const auto entry = [&](std::uint32_t tag, std::uint32_t type, std::uint32_t count, std::uint32_t value) {
        Put16(tiff, tag);
        Put16(tiff, type);
        Put32(tiff, count);
        if (type == 3 && count == 1) {
            Put16(tiff, value);
            Put16(tiff, 0);
        } else {
            Put32(tiff, value);
        }
    };
    entry(256, 3, 1, Width);
    entry(257, 3, 1, Height);
    entry(258, 3, 3, Extra);
    entry(259, 3, 1, 1); // uncompressed
    entry(262, 3, 1, 2); // RGB
    entry(273, 4, 3, Extra + 6);
    entry(277, 3, 1, 3);
    entry(278, 3, 1, Height);
    entry(279, 4, 3, Extra + 18);
    entry(284, 3, 1, 2); // planes
    // No further directory.
    Put32(tiff, 0);
    for (int i = 0; i < 3; ++i)
        Put16(tiff, std::uint32_t(bits));
    // At 8 bits a plane is 13 * 7 = 91 bytes, so the strips start at 164, 255 and 346.
    for (std::uint32_t i = 0; i < 3; ++i)
        Put32(tiff, Data + i * plane);
    for (int i = 0; i < 3; ++i)
        Put32(tiff, plane);
    for (int sample = 0; sample < 3; ++sample) {
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                const QRgb pixel = pattern.pixel(x, y);
                const int value = sample == 0 ? qRed(pixel) : sample == 1 ? qGreen(pixel) : qBlue(pixel);
                // Times 257 repeats the byte in both halves, which takes 255 to 65535 exactly.
                if (bits == 16)
                    Put16(tiff, std::uint32_t(value) * 257);
                else
                    tiff.push_back(std::uint8_t(value));
            }
        }
    }
    return tiff;
}

QImage GreyPattern()
{
    return FixturePattern(false).convertToFormat(QImage::Format_Grayscale8);
}

Bytes GreyPngWithTransparent(int grey)
{
    Bytes png = Encode(GreyPattern(), "png");
    Bytes chunk;
    // For a grey picture tRNS holds one 16-bit sample, high byte first, whatever the depth; it has
    // to come before the pixel data.
    PutChunk(chunk, "tRNS", Bytes{0, std::uint8_t(grey)});
    // After the signature and the header chunk.
    png.insert(png.begin() + 33, chunk.begin(), chunk.end());
    return png;
}

// A picture one pixel high with every grey level once, from left to right. `depth` is 1, 2, 4 or
// 8, so no level straddles two bytes.
Bytes GreyLevelsPng(int depth, int transparent)
{
    const int levels = 1 << depth;
    QByteArray row(1 + (levels * depth + 7) / 8, '\0'); // filter type 0, then the levels packed
    // The first level takes the highest bits: at depth 2 the levels 0 to 3 are shifted by 6, 4, 2
    // and 0 and make the one byte 0x1B.
    for (int level = 0; level < levels; ++level)
        row[1 + level * depth / 8] = char(row[1 + level * depth / 8] | level << (8 - depth - level * depth % 8));
    const QByteArray deflated = qCompress(row).mid(4); // without Qt's length in front
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutBig32(header, std::uint32_t(levels));
    PutBig32(header, 1);
    header.insert(header.end(), {std::uint8_t(depth), 0, 0, 0, 0});
    PutChunk(png, "IHDR", header);
    PutChunk(png, "tRNS", Bytes{0, std::uint8_t(transparent)});
    PutChunk(png, "IDAT", Bytes(deflated.begin(), deflated.end()));
    PutChunk(png, "IEND", {});
    return png;
}

Bytes G4Tiff()
{
    Bytes tiff{'I', 'I', 42, 0};
    Put32(tiff, 8);
    // The number of entry() calls below. The data follows the directory at 8 + 2 + 8 * 12 + 4 =
    // 110, where the strip offset G4DataAt has to point; one more entry would move it by 12.
    Put16(tiff, 8);
    const auto entry = [&](std::uint32_t tag, std::uint32_t type, std::uint32_t value) {
        Put16(tiff, tag);
        Put16(tiff, type);
        Put32(tiff, 1);
        Put32(tiff, value);
    };
    // Each row of 16 white pixels under a white one is a single bit, then the end of the data.
    const Bytes data{0xFF, 0xFF, 0x00, 0x10, 0x01};
    entry(256, 3, 16);
    entry(257, 3, 16);
    entry(258, 3, 1);
    entry(259, 3, 4); // CCITT group 4
    entry(262, 3, 0); // white is 0
    entry(273, 4, G4DataAt);
    entry(278, 3, 16);
    entry(279, 4, std::uint32_t(data.size()));
    Put32(tiff, 0);
    tiff.insert(tiff.end(), data.begin(), data.end());
    return tiff;
}

// Reads the TIFF low byte first, so it needs one that starts with "II", and `strip` must be below
// the number of strips. Without a strip offset tag the file comes back unchanged.
Bytes WithTiffStripDamaged(Bytes tiff, int strip)
{
    const auto get16 = [&](std::size_t at) { return std::uint32_t(tiff[at]) | std::uint32_t(tiff[at + 1]) << 8; };
    const auto get32 = [&](std::size_t at) { return get16(at) | get16(at + 2) << 16; };
    const std::size_t directory = get32(4);
    for (std::uint32_t i = 0; i < get16(directory); ++i) {
        const std::size_t entry = directory + 2 + i * 12;
        if (get16(entry) != 273)
            continue;
        const std::uint32_t count = get32(entry + 4);
        // A single offset stands in the entry itself, and `strip` plays no part; several are a
        // list elsewhere, taken as 4 bytes each.
        const std::size_t at = count == 1 ? entry + 8 : get32(entry + 8) + std::size_t(strip) * 4;
        // A run of set bits is a 9-bit LZW code of 511, which no table has so early.
        const std::size_t data = get32(at) + 2;
        tiff[data] = 0xFF;
        tiff[data + 1] = 0xFF;
        break;
    }
    return tiff;
}

// A picture that Qt could not encode stays in the list with empty bytes, so that the caller can
// name it.
std::vector<PictureFixture> ImportFixtures()
{
    const QImage rgb = FixturePattern(false);
    const QImage rgba = FixturePattern(true);
    return {
        {"grey.png", Encode(rgb.convertToFormat(QImage::Format_Grayscale8), "png")},
        {"rgb.png", Encode(rgb, "png")},
        {"rgba.png", Encode(rgba, "png")},
        {"rgb16.png", Encode(rgba.convertToFormat(QImage::Format_RGBA64), "png")},
        {"grey16.png", Encode(rgb.convertToFormat(QImage::Format_Grayscale16), "png")},
        {"indexed.png", Encode(Palette(rgb, 16), "png")},
        {"photo.jpg", Encode(rgb, "jpeg", 90)},
        {"grey.jpg", Encode(rgb.convertToFormat(QImage::Format_Grayscale8), "jpeg", 90)},
        {"turned.jpg", EncodeTurnedJpeg(rgb)},
        {"rgb.tif", Encode(rgb, "tiff")},
        {"rgba.tif", Encode(rgba.convertToFormat(QImage::Format_ARGB32_Premultiplied), "tiff")},
        {"lzw.tif", EncodeTiff(TallPattern(), 1)},
        {"lzw-mono.tif", EncodeTiff(TallPattern().convertToFormat(QImage::Format_Mono), 1)},
        {"planar.tif", PlanarTiff(8)},
        {"g4.tif", G4Tiff()},
        {"lossy.webp", Encode(rgb, "webp", 80)},
        {"rgba.webp", Encode(rgba, "webp", 100)},
        {"palette.gif", EncodeGif(Palette(rgb, 200))},
        {"v4-24.bmp", EncodeBmp(rgb, 108, 24)},
        {"v5-32.bmp", EncodeBmp(rgb, 124, 32)},
        {"1-bit.bmp", EncodeBmp(Palette(rgb, 2), 40, 1)},
        {"4-bit.bmp", EncodeBmp(Palette(rgb, 16), 40, 4)},
        {"16-bit.bmp", EncodeBmp(rgb, 40, 16)},
        {"top-down-v5-32.bmp", EncodeBmp(rgb, 124, 32, true)},
        {"top-down-16-bit.bmp", EncodeBmp(rgb, 40, 16, true)},
        {"top-down-4-bit.bmp", EncodeBmp(Palette(rgb, 16), 40, 4, true)},
    };
}

namespace {

// Why a fixture has no bytes: Qt's writer for its kind is missing, or it refused the picture.
std::string EncodingFailure(const std::string& name)
{
    // The suffix is what Qt calls the format, but for the two short ones. Only kinds made through
    // Qt's writers can come here empty.
    const QByteArray suffix = QByteArray::fromStdString(name.substr(name.rfind('.') + 1));
    const QByteArray format = suffix == "jpg" ? "jpeg" : suffix == "tif" ? "tiff" : suffix;
    if (!QImageWriter::supportedImageFormats().contains(format))
        return "Qt has no writer for " + format.toStdString() +
               " pictures (qt6-image-formats-plugins brings those of TIFF and WebP)";
    return "Qt's " + format.toStdString() + " writer could not encode it";
}

} // namespace

// Stops at the first failure and leaves the files already written. A folder that exists is no
// error; missing parents are made too.
bool WriteImportFixtures(const std::string& folder, std::string& failure)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        failure = folder + ": " + error.message();
        return false;
    }
    for (const PictureFixture& fixture : ImportFixtures()) {
        const std::string path = (std::filesystem::path(folder) / fixture.name).string();
        if (fixture.bytes.empty()) {
            failure = path + ": " + EncodingFailure(fixture.name);
            return false;
        }
        if (!WriteFileBytes(path, fixture.bytes, failure))
            return false;
    }
    return true;
}
