#include "formats/AnyPcxReader.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "files/ByteStream.h"
#include "files/FileStatus.h"
#include "formats/PcxHeader.h"
#include "formats/WholeRead.h"
#include "picture/DibImage.h"

namespace {

constexpr std::uint8_t RunFlag = PcxHeader::RunFlag;
constexpr int MaxRun = PcxHeader::MaxRun;
constexpr int PaletteEntries = PcxHeader::PaletteEntries;
constexpr int PaletteSize = PcxHeader::PaletteSize;
constexpr int HeaderColours = 16;
// Room past a decoded scan line for the eight-byte stores of short runs.
constexpr int LineSlack = 8;

using ColourTable = std::array<RgbQuad, PaletteEntries>;

// The sixteen colours of the CGA and the EGA's default palette, as an RGB monitor shows them:
// two thirds for a colour bit, a third more for intensity, and brown at 6 (the monitor halves
// its green).
RgbQuad Rgbi(int index)
{
    const auto level = [&](int bit) {
        return std::uint8_t(((index & bit) != 0 ? 0xAA : 0) + ((index & 8) != 0 ? 0x55 : 0));
    };
    RgbQuad colour{level(1), level(2), level(4), 0};
    if (index == 6)
        colour.green = 0x55;
    return colour;
}

// Versions 0 and 3 (and the unused 1) were written before, or without, the header's palette:
// their colours are the adapter's defaults.
bool HasHeaderPalette(const PcxHeader& h)
{
    return h.version == 2 || h.version >= 4;
}

bool IsLayout(int bits, int planes)
{
    if (bits == 1)
        return planes >= 1 && planes <= 4;
    if (bits == 8)
        return planes == 1 || planes == 3 || planes == 4;
    return planes == 1;
}

bool IsRgb(const PcxHeader& h)
{
    return h.bitsPerPixel == 8 && h.planes >= 3;
}

std::int64_t ScanLineBytes(const PcxHeader& h)
{
    return std::int64_t(h.bytesPerLine) * h.planes;
}

// Every field that sizes the picture or picks its layout, before any memory is taken: the
// coded data must be able to fill every scan line, each byte giving at most 63 / 2 bytes.
bool IsPlausible(const PcxHeader& h, std::int64_t fileSize, FileStatus* status)
{
    if (h.version > 5)
        return Fail(status, FileFault::PcxVersion, h.version);
    if (h.encoding != PcxHeader::RunLengthEncoding)
        return Fail(status, FileFault::PcxEncoding, h.encoding);
    if (h.Width() <= 0 || h.Height() <= 0)
        return Fail(status, FileFault::PcxSize);
    const int bits = h.bitsPerPixel;
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8)
        return Fail(status, FileFault::PcxNoSuchDepth, bits);
    if (!IsLayout(bits, h.planes))
        return Fail(status, FileFault::PcxPlanesForDepth, h.planes);
    if (!DibImage::CanHold(h.Width(), h.Height(), IsRgb(h) ? 3 : 1))
        return Fail(status, FileFault::PictureTooLarge);
    if (8 * std::int64_t(h.bytesPerLine) < std::int64_t(h.Width()) * bits)
        return Fail(status, FileFault::PcxLineTooShort);
    const std::int64_t leastBytesPerLine = (2 * ScanLineBytes(h) + MaxRun - 1) / MaxRun;
    if (leastBytesPerLine * h.Height() > fileSize - PcxHeader::Size)
        return Fail(status, FileFault::EndsInPixels);
    return true;
}

// The CGA's four colours: the background (any of the sixteen) in the high nibble of the first
// palette byte, and in the top three bits of the fourth the colour burst (set: the adapter's
// third palette, cyan, red and white), the palette (green, red and brown, or cyan, magenta and
// white) and the intensity (set: bright). Without palette bytes: BIOS mode 4's bright cyan,
// magenta and white on black.
void CgaColours(const PcxHeader& h, ColourTable& table)
{
    const int background = HasHeaderPalette(h) ? h.egaPalette[0] >> 4 : 0;
    const int choice = HasHeaderPalette(h) ? h.egaPalette[3] >> 5 : 0b011;
    const bool mono = (choice & 0b100) != 0, white = (choice & 0b010) != 0;
    const int bright = (choice & 0b001) != 0 ? 8 : 0;
    static constexpr int Colours[3][3] = {{2, 4, 6}, {3, 5, 7}, {3, 4, 7}};
    const int* colours = Colours[mono ? 2 : white ? 1 : 0];
    table[0] = Rgbi(background);
    for (int k = 0; k < 3; ++k)
        table[std::size_t(k) + 1] = Rgbi(colours[k] + bright);
}

// The 256-colour palette after the marker 769 bytes before the end, read as ReadPcx does.
bool ReadEndPalette(ByteStream& stream, ColourTable& table)
{
    std::uint8_t marker;
    std::uint8_t palette[PaletteSize];
    if (stream.Size() < PaletteSize + 1 || !stream.Seek(-(PaletteSize + 1), SeekOrigin::End) ||
        !stream.ReadByte(marker) || marker != PcxHeader::PaletteMarker || !stream.Read(palette, sizeof palette))
        return false;
    for (int k = 0; k < PaletteEntries; ++k)
        table[std::size_t(k)] = RgbQuad{palette[3 * k + 2], palette[3 * k + 1], palette[3 * k], 0};
    return true;
}

// The colour table of an indexed kind. Version 5 brought the 256-colour palette, so such a
// file without it is cut or damaged; earlier 8-bit files have none and are grey.
bool ReadColourTable(ByteStream& stream, const PcxHeader& h, ColourTable& table, FileStatus* status)
{
    if (h.bitsPerPixel == 8) {
        if (ReadEndPalette(stream, table))
            return true;
        if (h.version == 5)
            return Fail(status, FileFault::PcxNoPalette);
        for (int k = 0; k < PaletteEntries; ++k)
            table[std::size_t(k)] = RgbQuad{std::uint8_t(k), std::uint8_t(k), std::uint8_t(k), 0};
    } else if (h.bitsPerPixel * h.planes == 1) {
        // Monochrome: the header's palette bytes are not its colours.
        table[1] = RgbQuad{255, 255, 255, 0};
    } else if (h.bitsPerPixel == 2) {
        CgaColours(h, table);
    } else {
        for (int k = 0; k < HeaderColours; ++k) {
            const std::uint8_t* rgb = &h.egaPalette[std::size_t(3 * k)];
            table[std::size_t(k)] = HasHeaderPalette(h) ? RgbQuad{rgb[2], rgb[1], rgb[0], 0} : Rgbi(k);
        }
    }
    return true;
}

// One code through the stream, for where the buffer holds less than a run code and its value.
bool DecodeCode(ByteStream& stream, std::uint8_t* line, int& x, int count, int row, FileStatus* status)
{
    std::uint8_t code;
    if (!stream.ReadByte(code))
        return Fail(status, FileFault::EndsInPixels);
    std::uint8_t value = code;
    int run = 1;
    if ((code & RunFlag) == RunFlag) {
        run = code & MaxRun;
        if (!stream.ReadByte(value))
            return Fail(status, FileFault::EndsInPixels);
    }
    if (x + run > count)
        return Fail(status, FileFault::PcxRunPastWidth, row);
    std::memset(line + x, value, std::size_t(run));
    x += run;
    return true;
}

// One scan line of count bytes, every plane of it, decoded straight from the stream's buffer. A
// run may go on from one plane into the next, as the planes are one line to the coder, but not
// past the scan line.
bool DecodeScanLine(ByteStream& stream, std::uint8_t* line, int count, int row, FileStatus* status)
{
    int x = 0;
    while (x < count) {
        const std::span<const std::uint8_t> bytes = stream.Buffered();
        if (bytes.size() < 2) {
            if (!DecodeCode(stream, line, x, count, row, status))
                return false;
            continue;
        }
        const std::uint8_t* p = bytes.data();
        const std::uint8_t* last = p + bytes.size() - 1; // a run's value byte is always there
        while (x < count && p < last) {
            // A literal is a run of one of itself; eight copies are stored for any short run
            // (the line has room past its end, and the next code overwrites the extra ones).
            const std::uint8_t code = *p;
            const bool isRun = (code & RunFlag) == RunFlag;
            const int run = isRun ? code & MaxRun : 1;
            const std::uint8_t value = isRun ? p[1] : code;
            p += isRun ? 2 : 1;
            if (x + run > count)
                return Fail(status, FileFault::PcxRunPastWidth, row);
            if (run <= 8) {
                const std::uint64_t eight = value * 0x0101010101010101ull;
                std::memcpy(line + x, &eight, sizeof eight);
            } else {
                std::memset(line + x, value, std::size_t(run));
            }
            x += run;
        }
        stream.Skip(std::size_t(p - bytes.data()));
    }
    return true;
}

// A decoded scan line's pixels into a row of the picture: packed pixels high bits first, bit
// planes giving index bit k from plane k, colour planes red, green, blue into blue, green, red.
void Unpack(const PcxHeader& h, const std::uint8_t* line, std::uint8_t* row)
{
    const int width = h.Width(), bits = h.bitsPerPixel, stride = h.bytesPerLine;
    if (IsRgb(h)) {
        const std::uint8_t *red = line, *green = line + stride, *blue = line + 2 * stride;
        for (int x = 0; x < width; ++x) {
            row[3 * x] = blue[x];
            row[3 * x + 1] = green[x];
            row[3 * x + 2] = red[x];
        }
    } else if (bits == 8) {
        std::memcpy(row, line, std::size_t(width));
    } else if (h.planes == 1) {
        const int perByte = 8 / bits, mask = (1 << bits) - 1;
        for (int x = 0; x < width; ++x)
            row[x] = std::uint8_t(line[x / perByte] >> (8 - bits * (x % perByte + 1)) & mask);
    } else {
        for (int x = 0; x < width; ++x) {
            int index = 0;
            for (int k = 0; k < h.planes; ++k)
                index |= (line[k * stride + x / 8] >> (7 - x % 8) & 1) << k;
            row[x] = std::uint8_t(index);
        }
    }
}

bool ReadAnyPcxInto(ByteStream& stream, DibImage& image, FileStatus* status)
{
    std::uint8_t bytes[PcxHeader::Size];
    if (!stream.ReadByte(bytes[0]) || bytes[0] != PcxHeader::ZSoft)
        return Fail(status, FileFault::NotAPicture);
    if (!stream.Read(bytes + 1, sizeof bytes - 1))
        return Fail(status, FileFault::EndsInHeader);
    PcxHeader header;
    header.Parse(bytes);
    if (!IsPlausible(header, stream.Size(), status))
        return false;
    const bool rgb = IsRgb(header);
    ColourTable table{};
    if (!rgb) {
        const std::int64_t dataStart = stream.Position();
        if (!ReadColourTable(stream, header, table, status))
            return false;
        if (!stream.Seek(dataStart, SeekOrigin::Start))
            return Fail(status, FileFault::EndsInPixels);
    }
    const int height = header.Height();
    if (!image.Create(header.Width(), height, rgb ? 3 : 1, DibImage::InitialBytes::Undefined))
        return FailWithError(status, errno);
    if (!rgb)
        image.SetColourTable(0, PaletteEntries, table.data());
    const int lineBytes = int(ScanLineBytes(header));
    std::vector<std::uint8_t> line(std::size_t(lineBytes) + LineSlack);
    for (int y = 0; y < height; ++y) {
        if (!DecodeScanLine(stream, line.data(), lineBytes, y, status))
            return false;
        Unpack(header, line.data(), image.Row(y));
    }
    return true;
}

} // namespace

bool ReadAnyPcx(ByteStream& stream, DibImage& image, FileStatus* status)
{
    return WholeRead(image, status, [&] { return ReadAnyPcxInto(stream, image, status); });
}
