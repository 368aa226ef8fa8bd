#include "PcxReader.h"

#include <cstring>
#include <span>
#include <vector>

#include "ByteStream.h"
#include "DibImage.h"
#include "LittleEndian.h"

namespace {

constexpr int HeaderSize = 128;
constexpr int PaletteEntries = 256;
constexpr int PaletteSize = 3 * PaletteEntries;
constexpr std::uint8_t PaletteMarker = 12;
constexpr std::uint8_t RunFlag = 0xC0;
constexpr int MaxRun = 0x3F;

// The fields of the header that the reader uses; sizes from sign-extended 16-bit bounds.
struct PcxHeader {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int planes = 0;
    int bytesPerLine = 0;
};

PcxHeader ParseHeader(const std::uint8_t* bytes)
{
    auto signed16 = [&](int offset) { return int(static_cast<std::int16_t>(LoadLe16(bytes + offset))); };
    PcxHeader header;
    header.bitsPerPixel = bytes[3];
    header.width = signed16(8) - signed16(4) + 1;
    header.height = signed16(10) - signed16(6) + 1;
    header.planes = bytes[65];
    header.bytesPerLine = signed16(66);
    return header;
}

// Before the picture is made: a supported layout, and enough coded bytes in the file for every
// line, each byte giving at most 63 / 2 pixels (a run code and its value).
bool IsPlausible(const PcxHeader& h, std::int64_t fileSize)
{
    if (h.width <= 0 || h.height <= 0 || h.bitsPerPixel != 8 || h.planes != 1 ||
        h.bytesPerLine < h.width)
        return false;
    const std::int64_t leastBytesPerLine = (2 * std::int64_t(h.bytesPerLine) + MaxRun - 1) / MaxRun;
    return fileSize >= PaletteSize + 1 && leastBytesPerLine * h.height <= fileSize - HeaderSize;
}

// One code at x: a run of up to 63 copies of the next byte, held to the picture's width, or
// one literal pixel (the filler bytes beyond the width come only as literals). Runs through
// the stream a byte at a time; used where the buffer holds less than two bytes.
bool DecodeCode(ByteStream& stream, const PcxHeader& header, std::uint8_t* line, int& x)
{
    std::uint8_t code;
    if (!stream.ReadByte(code))
        return false;
    if ((code & RunFlag) != RunFlag) {
        line[x++] = code;
        return true;
    }
    const int count = code & MaxRun;
    std::uint8_t value;
    if (!stream.ReadByte(value) || x + count > header.width)
        return false;
    std::memset(line + x, value, static_cast<std::size_t>(count));
    x += count;
    return true;
}

// Decodes one scan line of bytesPerLine bytes, straight from the stream's buffer while it
// holds at least a code and its value.
bool DecodeScanLine(ByteStream& stream, const PcxHeader& header, std::uint8_t* line)
{
    int x = 0;
    while (x < header.bytesPerLine) {
        const std::span<const std::uint8_t> bytes = stream.Buffered();
        if (bytes.size() < 2) {
            if (!DecodeCode(stream, header, line, x))
                return false;
            continue;
        }
        const std::uint8_t* p = bytes.data();
        const std::uint8_t* last = p + bytes.size() - 1;  // a run's value byte is always there
        while (x < header.bytesPerLine && p < last) {
            // One code without a branch on its kind: a literal is a run of one of itself.
            // Eight copies are stored whatever the count (the line has room past its end, and
            // the next code overwrites the extra ones); only longer runs take memset.
            const std::uint8_t code = *p;
            const bool run = (code & RunFlag) == RunFlag;
            const int count = run ? code & MaxRun : 1;
            const std::uint8_t value = run ? p[1] : code;
            p += run ? 2 : 1;
            // Asked in this order, the test is one predictable branch: a literal inside the
            // width never passes it.
            if (x + count > header.width && run)
                return false;
            if (count <= 8) {
                const std::uint64_t eight = value * 0x0101010101010101ull;
                std::memcpy(line + x, &eight, sizeof eight);
            } else {
                std::memset(line + x, value, static_cast<std::size_t>(count));
            }
            x += count;
        }
        stream.Skip(static_cast<std::size_t>(p - bytes.data()));
    }
    return true;
}

bool ReadPalette(ByteStream& stream, DibImage& image)
{
    std::uint8_t marker;
    std::uint8_t palette[PaletteSize];
    if (!stream.Seek(-(PaletteSize + 1), SeekOrigin::End) || !stream.ReadByte(marker) ||
        marker != PaletteMarker || !stream.Read(palette, sizeof palette))
        return false;
    RgbQuad entries[PaletteEntries];
    for (int k = 0; k < PaletteEntries; ++k)
        entries[k] = RgbQuad{palette[3 * k + 2], palette[3 * k + 1], palette[3 * k], 0};
    image.SetColourTable(0, PaletteEntries, entries);
    return true;
}

bool ReadPcxInto(ByteStream& stream, DibImage& image)
{
    std::uint8_t bytes[HeaderSize];
    if (!stream.Read(bytes, sizeof bytes))
        return false;
    const PcxHeader header = ParseHeader(bytes);
    if (!IsPlausible(header, stream.Size()) || !image.Create(header.width, header.height, 1, DibImage::InitialBytes::Undefined))
        return false;
    // Room past the line's end for the eight-byte stores of the decoder.
    std::vector<std::uint8_t> line(static_cast<std::size_t>(header.bytesPerLine) + 8);
    for (int y = 0; y < header.height; ++y) {
        if (!DecodeScanLine(stream, header, line.data()))
            return false;
        std::memcpy(image.Row(y), line.data(), static_cast<std::size_t>(header.width));
    }
    return ReadPalette(stream, image);
}

} // namespace

bool ReadPcx(ByteStream& stream, DibImage& image)
{
    if (ReadPcxInto(stream, image))
        return true;
    image.Release();
    return false;
}
