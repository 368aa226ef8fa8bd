#include "formats/AnyBmpReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QColorSpace>

#include "files/ByteStream.h"
#include "files/FileStatus.h"
#include "formats/BmpHeader.h"
#include "formats/BmpInfoHeader.h"
#include "formats/BmpReader.h"
#include "formats/ColourSpaceConversion.h"
#include "formats/LittleEndian.h"
#include "formats/WholeRead.h"
#include "picture/DibImage.h"

namespace {

enum class HeaderKind { Os2Core, Os2, Windows };

// Windows' sizes, each with the fields up to its end; OS/2 2.x headers may be cut anywhere from
// 16 bytes to their full 64.
std::optional<HeaderKind> KindOfHeader(std::uint32_t size)
{
    constexpr std::uint32_t WindowsSizes[] = {40, 52, 56, 108, 124};
    if (size == BmpInfoHeader::CoreSize)
        return HeaderKind::Os2Core;
    if (std::find(std::begin(WindowsSizes), std::end(WindowsSizes), size) != std::end(WindowsSizes))
        return HeaderKind::Windows;
    if (size >= 16 && size <= 64)
        return HeaderKind::Os2;
    return std::nullopt;
}

// How the pixels are stored.
enum class Coding { Indexed, Rle4, Rle8, Masks, Rgb24, Rle24, Rgb64 };

constexpr std::uint32_t Uncompressed = 0, Rle8 = 1, Rle4 = 2, BitFields = 3, Rle24OrJpeg = 4, Png = 5,
                        AlphaBitFields = 6;

// The pairs of compression and depth the format has. OS/2 gave 3 and 4 other meanings than
// Windows (Huffman 1D, RLE24); the depth tells them apart.
struct Layout {
    std::uint32_t compression;
    std::uint16_t bits;
    Coding coding;
};

constexpr Layout Layouts[] = {
    {Uncompressed, 1, Coding::Indexed},
    {Uncompressed, 2, Coding::Indexed},
    {Uncompressed, 4, Coding::Indexed},
    {Uncompressed, 8, Coding::Indexed},
    {Uncompressed, 16, Coding::Masks},
    {Uncompressed, 24, Coding::Rgb24},
    {Uncompressed, 32, Coding::Masks},
    {Uncompressed, 64, Coding::Rgb64},
    {Rle8, 8, Coding::Rle8},
    {Rle4, 4, Coding::Rle4},
    {BitFields, 16, Coding::Masks},
    {BitFields, 32, Coding::Masks},
    {AlphaBitFields, 16, Coding::Masks},
    {AlphaBitFields, 32, Coding::Masks},
    {Rle24OrJpeg, 24, Coding::Rle24},
};

// Codings the format has that are not read, each with its reason; depth 0 stands for any.
struct Refusal {
    std::uint32_t compression;
    std::uint16_t bits;
    FileFault fault;
};

constexpr Refusal Refusals[] = {
    {BitFields, 1, FileFault::BmpHuffman},
    {Rle24OrJpeg, 0, FileFault::BmpHoldsJpeg},
    {Png, 0, FileFault::BmpHoldsPng},
};

constexpr std::uint16_t Depths[] = {1, 2, 4, 8, 16, 24, 32, 64};

// Everything the headers say, as read.
struct Headers {
    BmpHeader file;
    BmpInfoHeader info;
    HeaderKind kind = HeaderKind::Windows;
    std::int64_t end = 0; // where the headers and masks end, from the start of the file
};

// A 40-byte header's masks follow it: three, or four with alpha's.
bool ReadMasksAfter(ByteStream& stream, Headers& h, FileStatus* status)
{
    const BmpInfoHeader& info = h.info;
    if (info.headerSize != 40 || (info.compression != BitFields && info.compression != AlphaBitFields) ||
        (info.bitsPerPixel != 16 && info.bitsPerPixel != 32))
        return true;
    std::uint8_t masks[16] = {};
    const int count = info.compression == AlphaBitFields ? 4 : 3;
    if (!stream.Read(masks, std::size_t(4 * count)))
        return Fail(status, FileFault::EndsInHeader);
    LittleEndianReader cursor(masks);
    cursor.Field(h.info.redMask);
    cursor.Field(h.info.greenMask);
    cursor.Field(h.info.blueMask);
    cursor.Field(h.info.alphaMask);
    h.end += 4 * count;
    return true;
}

bool ReadHeaders(ByteStream& stream, Headers& h, FileStatus* status)
{
    if (!ReadBmpFileHeader(stream, h.file, status))
        return false;
    std::uint8_t info[BmpInfoHeader::LargestSize] = {};
    if (!stream.Read(info, 4))
        return Fail(status, FileFault::EndsInHeader);
    const std::uint32_t size = std::uint32_t(info[0] | info[1] << 8 | info[2] << 16) | std::uint32_t(info[3]) << 24;
    const std::optional<HeaderKind> kind = KindOfHeader(size);
    if (!kind)
        return Fail(status, FileFault::BmpNoSuchHeaderSize, size);
    if (!stream.Read(info + 4, size - 4))
        return Fail(status, FileFault::EndsInHeader);
    h.kind = *kind;
    if (h.kind == HeaderKind::Os2Core) {
        std::uint8_t core[BmpInfoHeader::CoreSize];
        std::memcpy(core, info, sizeof core);
        h.info.ParseCore(core);
    } else {
        // OS/2 2.x's fields past the 40th byte are not masks: read as none.
        if (h.kind == HeaderKind::Os2)
            std::fill(info + std::min<std::uint32_t>(size, 40), info + sizeof info, 0);
        h.info.Parse(info);
    }
    h.end = BmpHeader::FileHeaderSize + std::int64_t(size);
    return ReadMasksAfter(stream, h, status);
}

// The coding of the headers' compression and depth, or the reason there is none.
std::optional<Coding> CodingOf(const BmpInfoHeader& info, FileStatus* status)
{
    for (const Layout& layout : Layouts) {
        if (layout.compression == info.compression && layout.bits == info.bitsPerPixel)
            return layout.coding;
    }
    for (const Refusal& refusal : Refusals) {
        if (refusal.compression == info.compression && (refusal.bits == 0 || refusal.bits == info.bitsPerPixel)) {
            Fail(status, refusal.fault);
            return std::nullopt;
        }
    }
    if (std::find(std::begin(Depths), std::end(Depths), info.bitsPerPixel) == std::end(Depths))
        Fail(status, FileFault::BmpNoSuchDepth, info.bitsPerPixel);
    else if (info.compression > AlphaBitFields)
        Fail(status, FileFault::BmpNoSuchCompression, info.compression);
    else
        Fail(status, FileFault::BmpCompressionForDepth, info.bitsPerPixel);
    return std::nullopt;
}

bool IsRunLength(Coding coding)
{
    return coding == Coding::Rle4 || coding == Coding::Rle8 || coding == Coding::Rle24;
}

// One colour channel of a bit field: where it sits, and its values scaled to 8 bits exactly
// (v x 255 / max, rounded), by a table where the field is narrow enough for one.
class Channel {
public:
    explicit Channel(std::uint32_t mask)
        : m_shift(mask ? std::countr_zero(mask) : 0),
          m_bits(std::popcount(mask)),
          m_mask(mask)
    {
        if (m_bits <= TableBits) {
            m_table.resize(std::size_t(1) << m_bits);
            for (std::uint32_t v = 0; v < m_table.size(); ++v)
                m_table[v] = Scale(v);
        }
    }

    std::uint8_t Of(std::uint32_t pixel) const
    {
        const std::uint32_t v = (pixel & m_mask) >> m_shift;
        return m_bits <= TableBits ? m_table[v] : Scale(v);
    }

private:
    static constexpr int TableBits = 16;

    std::uint8_t Scale(std::uint32_t v) const
    {
        if (m_bits == 0)
            return 0;
        const std::uint64_t max = (std::uint64_t(1) << m_bits) - 1;
        return std::uint8_t((2 * 255 * std::uint64_t(v) + max) / (2 * max));
    }

    int m_shift;
    int m_bits;
    std::uint32_t m_mask;
    std::vector<std::uint8_t> m_table;
};

bool Contiguous(std::uint32_t mask)
{
    if (mask == 0)
        return true;
    const std::uint32_t bits = mask >> std::countr_zero(mask);
    return (bits & (bits + 1)) == 0;
}

// The masks an uncompressed 16- or 32-bit picture has without fields of its own: 5-5-5 and
// 8-8-8; the fields are then not read.
void SetMasks(BmpInfoHeader& info)
{
    if (info.compression != Uncompressed)
        return;
    const bool sixteen = info.bitsPerPixel == 16;
    info.redMask = sixteen ? 0x7C00 : 0xFF0000;
    info.greenMask = sixteen ? 0x03E0 : 0x00FF00;
    info.blueMask = sixteen ? 0x001F : 0x0000FF;
    info.alphaMask = 0;
}

bool MasksHold(const BmpInfoHeader& info)
{
    const std::uint32_t masks[] = {info.redMask, info.greenMask, info.blueMask, info.alphaMask};
    std::uint32_t seen = 0;
    for (const std::uint32_t mask : masks) {
        if (!Contiguous(mask) || (mask & seen) != 0)
            return false;
        seen |= mask;
    }
    return info.bitsPerPixel == 32 || (seen >> 16) == 0;
}

// What the reader derives from the headers.
struct Picture {
    Coding coding;
    int width;
    int rows;
    bool topDown;
    int bits;
    std::int64_t RowBytes() const { return (std::int64_t(width) * bits + 7) / 8; }
    std::int64_t Stride() const { return (std::int64_t(width) * bits + 31) / 32 * 4; }
    bool Indexed() const { return bits <= 8; }
    int BytesPerPixel() const { return Indexed() ? 1 : 3; }
};

// The colour table of an indexed picture: where it starts, the entries read and their size.
struct Table {
    std::int64_t start = 0;
    int entries = 0;
    int entrySize = 4;
    std::int64_t End() const { return start + std::int64_t(entries) * entrySize; }
};

// Entries past what the depth can index are never used, so a longer table is cut. OS/2 1.x
// has no count: its table fills the room before the pixels, up to the depth's entries.
Table TableOf(const Headers& h, const Picture& picture)
{
    Table table;
    table.start = h.end;
    if (!picture.Indexed())
        return table;
    const int most = 1 << picture.bits;
    if (h.kind == HeaderKind::Os2Core) {
        table.entrySize = 3;
        const std::int64_t room = std::max<std::int64_t>(0, std::int64_t(h.file.pixelOffset) - table.start);
        table.entries = int(std::min<std::int64_t>(most, room / 3));
        return table;
    }
    const std::uint32_t declared = h.info.coloursUsed == 0 ? std::uint32_t(most) : h.info.coloursUsed;
    table.entries = int(std::min<std::uint32_t>(declared, std::uint32_t(most)));
    return table;
}

// Jumps and an early end let run-length codes leave any part of a picture uncoded: such a
// picture is held, as the importer holds coders without a tighter limit, to 65 536 pixels a byte
// of the file; up to 256 x 256 always passes.
constexpr std::int64_t RunLengthPixelsPerByte = 65536;
constexpr std::int64_t AlwaysFills = 256 * 256;

// What the headers declare must be possible before any memory is taken for it.
bool IsPlausible(const Headers& h, const Picture& picture, const Table& table, std::int64_t fileSize,
                 FileStatus* status)
{
    if (h.info.planes != 1)
        return Fail(status, FileFault::BmpPlanes, h.info.planes);
    if (picture.width <= 0 || picture.rows <= 0)
        return Fail(status, FileFault::BmpSize);
    if (!DibImage::CanHold(picture.width, picture.rows, picture.BytesPerPixel()))
        return Fail(status, FileFault::PictureTooLarge);
    if (picture.coding == Coding::Masks && !MasksHold(h.info))
        return Fail(status, FileFault::BmpMasks);
    if (IsRunLength(picture.coding) && picture.topDown)
        return Fail(status, FileFault::RunLengthTopDown);
    const std::int64_t offset = h.file.pixelOffset;
    if (offset < h.end)
        return Fail(status, FileFault::PixelOffsetInHeaders);
    if (picture.Indexed() && (table.entries == 0 || offset < table.End()))
        return Fail(status, FileFault::PixelOffsetInColourTable);
    if (table.End() > fileSize)
        return Fail(status, FileFault::EndsInColourTable);
    if (offset > fileSize)
        return Fail(status, FileFault::PixelOffsetPastEnd);
    const std::int64_t available = fileSize - offset;
    if (IsRunLength(picture.coding)) {
        const std::int64_t pixels = std::int64_t(picture.width) * picture.rows;
        if (available < 2)
            return Fail(status, FileFault::EndsInPixels);
        if (pixels > AlwaysFills && pixels / RunLengthPixelsPerByte > fileSize)
            return Fail(status, FileFault::PictureLargerThanData, pixels);
        return true;
    }
    // The last row needs no filler after it.
    if (available < picture.RowBytes() || picture.rows - 1 > (available - picture.RowBytes()) / picture.Stride())
        return Fail(status, FileFault::EndsInPixels);
    return true;
}

bool ReadColourTable(ByteStream& stream, const Table& table, DibImage& image, FileStatus* status)
{
    std::uint8_t bytes[4 * DibImage::ColourTableSize];
    if (!stream.Seek(table.start, SeekOrigin::Start) || !stream.Read(bytes, std::size_t(table.End() - table.start)))
        return Fail(status, FileFault::EndsInColourTable);
    RgbQuad entries[DibImage::ColourTableSize] = {};
    for (int i = 0; i < table.entries; ++i) {
        const std::uint8_t* entry = bytes + i * table.entrySize;
        entries[i] = RgbQuad{entry[0], entry[1], entry[2], 0};
    }
    image.SetColourTable(0, DibImage::ColourTableSize, entries);
    return true;
}

// 64-bit pixels are blue, green, red and alpha in signed 2.13 fixed point, linear light: each is
// clamped to 0 to 1 and encoded with sRGB's curve.
const std::array<std::uint8_t, 65536>& LinearToSrgb()
{
    static const std::array<std::uint8_t, 65536> table = [] {
        std::array<std::uint8_t, 65536> t{};
        for (int i = 0; i < 65536; ++i) {
            const double linear = std::clamp(std::int16_t(std::uint16_t(i)) / 8192.0, 0.0, 1.0);
            const double encoded = linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
            t[std::size_t(i)] = std::uint8_t(std::lround(encoded * 255));
        }
        return t;
    }();
    return table;
}

// One file row into one picture row.
class RowUnpacker {
public:
    RowUnpacker(const Picture& picture, const BmpInfoHeader& info)
        : m_picture(picture),
          m_red(info.redMask),
          m_green(info.greenMask),
          m_blue(info.blueMask)
    {
        // A 16-bit pixel has few enough values for one table of what each shows.
        if (picture.coding != Coding::Masks || picture.bits != 16)
            return;
        m_sixteen.resize(3 * 65536);
        for (std::uint32_t pixel = 0; pixel < 65536; ++pixel) {
            m_sixteen[3 * pixel] = m_blue.Of(pixel);
            m_sixteen[3 * pixel + 1] = m_green.Of(pixel);
            m_sixteen[3 * pixel + 2] = m_red.Of(pixel);
        }
    }

    void Unpack(const std::uint8_t* from, std::uint8_t* to) const
    {
        const int width = m_picture.width;
        switch (m_picture.coding) {
        case Coding::Indexed:
            UnpackIndices(from, to, width, m_picture.bits);
            return;
        case Coding::Masks:
            if (!m_sixteen.empty()) {
                for (int x = 0; x < width; ++x, to += 3)
                    std::memcpy(to, &m_sixteen[3 * std::size_t(from[2 * x] | from[2 * x + 1] << 8)], 3);
                return;
            }
            for (int x = 0; x < width; ++x, to += 3) {
                const std::uint32_t pixel =
                    m_picture.bits == 16 ? std::uint32_t(from[2 * x] | from[2 * x + 1] << 8) : Little32(from + 4 * x);
                to[0] = m_blue.Of(pixel);
                to[1] = m_green.Of(pixel);
                to[2] = m_red.Of(pixel);
            }
            return;
        case Coding::Rgb24:
            std::memcpy(to, from, std::size_t(width) * 3);
            return;
        case Coding::Rgb64: {
            const std::array<std::uint8_t, 65536>& curve = LinearToSrgb();
            for (int x = 0; x < width; ++x, from += 8, to += 3) {
                for (int c = 0; c < 3; ++c)
                    to[c] = curve[std::size_t(from[2 * c] | from[2 * c + 1] << 8)];
            }
            return;
        }
        default:
            return;
        }
    }

private:
    static std::uint32_t Little32(const std::uint8_t* p)
    {
        return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
    }

    // Indices of 1, 2 or 4 bits, the leftmost pixel in the highest bits of its byte; a whole
    // byte at a time, with shifts the compiler knows.
    template <int Bits>
    static void UnpackBits(const std::uint8_t* from, std::uint8_t* to, int width)
    {
        constexpr int PerByte = 8 / Bits;
        constexpr std::uint8_t Mask = (1 << Bits) - 1;
        int x = 0;
        for (; x + PerByte <= width; x += PerByte, ++from)
            for (int k = 0; k < PerByte; ++k)
                to[x + k] = std::uint8_t(*from >> (8 - Bits * (k + 1))) & Mask;
        for (int k = 0; x < width; ++k, ++x)
            to[x] = std::uint8_t(*from >> (8 - Bits * (k + 1))) & Mask;
    }

    static void UnpackIndices(const std::uint8_t* from, std::uint8_t* to, int width, int bits)
    {
        switch (bits) {
        case 1:
            return UnpackBits<1>(from, to, width);
        case 2:
            return UnpackBits<2>(from, to, width);
        case 4:
            return UnpackBits<4>(from, to, width);
        default:
            std::memcpy(to, from, std::size_t(width));
        }
    }

    const Picture& m_picture;
    Channel m_red, m_green, m_blue;
    std::vector<std::uint8_t> m_sixteen; // blue, green, red of each 16-bit pixel
};

bool ReadRows(ByteStream& stream, const Headers& h, const Picture& picture, DibImage& image, FileStatus* status)
{
    const RowUnpacker unpacker(picture, h.info);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(picture.Stride()));
    const auto rowBytes = std::size_t(picture.RowBytes());
    const auto filler = std::int64_t(picture.Stride()) - std::int64_t(rowBytes);
    for (int i = 0; i < picture.rows; ++i) {
        // The last row needs no filler after it.
        if (!stream.Read(row.data(), rowBytes) || (i + 1 < picture.rows && !stream.Seek(filler, SeekOrigin::Current)))
            return Fail(status, FileFault::EndsInPixels);
        unpacker.Unpack(row.data(), image.Row(picture.topDown ? i : picture.rows - 1 - i));
    }
    return true;
}

// The run-length codes of RLE4, RLE8 and RLE24: a count and a value (two indices, one index, or
// blue, green and red) for a run; 0 and an escape for the end of a row (its rest left as it is),
// the end of the picture (all rows after left), a jump right and up, or an absolute run padded
// to a 16-bit boundary. Rows are coded bottom-up. The picture starts as zero bytes, so what the
// codes leave is colour-table entry 0, or black for RLE24.
class RunLengthDecoder {
public:
    RunLengthDecoder(const std::vector<std::uint8_t>& data, const Picture& picture, DibImage& image, FileStatus* status)
        : m_data(data),
          m_picture(picture),
          m_image(image),
          m_status(status),
          m_valueBytes(picture.coding == Coding::Rle24 ? 3 : 1),
          m_paddedWidth(int(picture.Stride() * 8 / picture.bits))
    {}

    bool Decode()
    {
        for (;;) {
            if (!Holds(2))
                return m_y >= m_picture.rows || Fail(m_status, FileFault::RunLengthDataCut, m_y);
            const std::uint8_t count = m_data[m_at];
            if (count > 0) {
                if (!Holds(1 + std::size_t(m_valueBytes)))
                    return Fail(m_status, FileFault::RunLengthDataCut, m_y);
                if (!Run(count, &m_data[m_at + 1], false))
                    return false;
                m_at += 1 + std::size_t(m_valueBytes);
                continue;
            }
            const std::uint8_t escape = m_data[m_at + 1];
            m_at += 2;
            if (escape == EndOfPicture)
                return true;
            if (escape == EndOfLine) {
                m_x = 0;
                ++m_y;
            } else if (escape == Jump) {
                if (!Holds(2))
                    return Fail(m_status, FileFault::RunLengthDataCut, m_y);
                m_x += m_data[m_at];
                m_y += m_data[m_at + 1];
                m_at += 2;
                if (m_x > m_picture.width || m_y > m_picture.rows || (m_y == m_picture.rows && m_x > 0))
                    return Fail(m_status, FileFault::RunPastPicture);
            } else if (!Absolute(escape)) {
                return false;
            }
        }
    }

private:
    static constexpr std::uint8_t EndOfLine = 0, EndOfPicture = 1, Jump = 2;

    // The place may have passed the end by an absolute run's padding byte.
    bool Holds(std::size_t count) const { return m_at <= m_data.size() && m_data.size() - m_at >= count; }

    bool Absolute(int count)
    {
        const std::size_t bytes = m_picture.coding == Coding::Rle4 ? std::size_t(count + 1) / 2
                                                                   : std::size_t(count) * std::size_t(m_valueBytes);
        if (!Holds(bytes))
            return Fail(m_status, FileFault::RunLengthDataCut, m_y);
        if (!Run(count, &m_data[m_at], true))
            return false;
        m_at += bytes + (bytes & 1);
        return true;
    }

    // `count` pixels from x on: copies of the value, or the absolute run's own.
    // Encoders code the padding of a row too (ImageMagick's a pixel of 0 after an odd width):
    // what passes the row's end within its padded length is dropped.
    bool Run(int count, const std::uint8_t* value, bool absolute)
    {
        if (m_y >= m_picture.rows)
            return Fail(m_status, FileFault::RunPastPicture);
        if (count > m_paddedWidth - m_x)
            return Fail(m_status, FileFault::RunPastRow, m_y);
        const int coded = count;
        count = std::max(0, std::min(count, m_picture.width - m_x));
        std::uint8_t* row = m_image.Row(m_picture.rows - 1 - m_y);
        switch (m_picture.coding) {
        case Coding::Rle8:
            if (absolute)
                std::memcpy(row + m_x, value, std::size_t(count));
            else
                std::memset(row + m_x, *value, std::size_t(count));
            break;
        case Coding::Rle4:
            // Indices alternate high and low half of the value, or follow each other in the
            // absolute run's bytes.
            for (int k = 0; k < count; ++k) {
                const std::uint8_t pair = absolute ? value[k / 2] : *value;
                row[m_x + k] = k % 2 == 0 ? pair >> 4 : pair & 0x0F;
            }
            break;
        default:
            for (int k = 0; k < count; ++k)
                std::memcpy(row + 3 * (m_x + k), absolute ? value + 3 * k : value, 3);
            break;
        }
        m_x += coded;
        return true;
    }

    const std::vector<std::uint8_t>& m_data;
    const Picture& m_picture;
    DibImage& m_image;
    FileStatus* m_status;
    int m_valueBytes;
    int m_paddedWidth; // the row's pixels with its padding to 32 bits
    std::size_t m_at = 0;
    int m_x = 0;
    int m_y = 0;
};

// The coded bytes: the image size the header gives where the file holds it, else the rest of
// the file (writers leave the field 0, or count what they meant to write).
bool ReadRunLengthPixels(ByteStream& stream, const Headers& h, const Picture& picture, DibImage& image,
                         FileStatus* status)
{
    const std::int64_t available = stream.Size() - std::int64_t(h.file.pixelOffset);
    const std::int64_t length = h.info.imageSize == 0 ? available : std::min<std::int64_t>(h.info.imageSize, available);
    std::vector<std::uint8_t> data(static_cast<std::size_t>(length));
    if (!stream.Read(data.data(), data.size()))
        return Fail(status, FileFault::EndsInPixels);
    return RunLengthDecoder(data, picture, image, status).Decode();
}

// An embedded profile's bytes, which start profileData bytes into the information header;
// empty for any other colour space.
bool ReadProfile(ByteStream& stream, const BmpInfoHeader& info, QByteArray& profile, FileStatus* status)
{
    if (info.colourSpaceType != BmpProfileEmbedded)
        return true;
    const std::int64_t start = BmpHeader::FileHeaderSize + std::int64_t(info.profileData);
    if (start + std::int64_t(info.profileSize) > stream.Size())
        return Fail(status, FileFault::BmpProfileOutsideFile);
    profile.resize(qsizetype(info.profileSize));
    if (!stream.Seek(start, SeekOrigin::Start) || !stream.Read(profile.data(), std::size_t(profile.size())))
        return Fail(status, FileFault::BmpProfileOutsideFile);
    return true;
}

bool ReadInto(ByteStream& stream, DibImage& image, FileStatus* status, ColourConversion* conversion)
{
    Headers h;
    if (!ReadHeaders(stream, h, status))
        return false;
    const std::optional<Coding> coding = CodingOf(h.info, status);
    if (!coding)
        return false;
    if (*coding == Coding::Masks)
        SetMasks(h.info);
    const bool badHeight = h.info.height == std::numeric_limits<std::int32_t>::min();
    const Picture picture{*coding, h.info.width, badHeight ? 0 : std::abs(h.info.height), h.info.height < 0,
                          h.info.bitsPerPixel};
    const Table table = TableOf(h, picture);
    QByteArray profile;
    if (!IsPlausible(h, picture, table, stream.Size(), status) || !ReadProfile(stream, h.info, profile, status))
        return false;
    const bool runLength = IsRunLength(picture.coding);
    if (!image.Create(picture.width, picture.rows, picture.BytesPerPixel(),
                      runLength ? DibImage::InitialBytes::Zero : DibImage::InitialBytes::Undefined))
        return FailWithError(status, errno);
    if (picture.Indexed() && !ReadColourTable(stream, table, image, status))
        return false;
    if (!stream.Seek(h.file.pixelOffset, SeekOrigin::Start))
        return Fail(status, FileFault::PixelOffsetPastEnd);
    const bool read = runLength ? ReadRunLengthPixels(stream, h, picture, image, status)
                                : ReadRows(stream, h, picture, image, status);
    image.ClearPadding();
    const QColorSpace space = BmpColourSpace(h.info, profile);
    return read && (!NeedsConversion(space) || ConvertToSrgb(space, image, conversion, status));
}

} // namespace

bool ReadAnyBmp(ByteStream& stream, DibImage& image, FileStatus* status, ColourConversion* conversion)
{
    ColourConversion converted;
    if (!WholeRead(image, status, [&] { return ReadInto(stream, image, status, &converted); }))
        return false;
    if (conversion)
        *conversion = converted;
    return true;
}
