#include "formats/PcxReader.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <span>
#include <vector>

#include "files/ByteStream.h"
#include "picture/DibImage.h"
#include "files/FileStatus.h"
#include "formats/PcxHeader.h"

namespace {

constexpr int PaletteEntries = PcxHeader::PaletteEntries;
constexpr int PaletteSize = PcxHeader::PaletteSize;
constexpr std::uint8_t RunFlag = PcxHeader::RunFlag;
constexpr int MaxRun = PcxHeader::MaxRun;

// Before the picture is made: a supported layout, and enough coded bytes in the file for every
// line, each byte giving at most 63 / 2 pixels (a run code and its value). A refused header
// without ZSoft's mark is most likely no PCX file at all, and is called so.
bool IsPlausible(const PcxHeader& h, std::int64_t fileSize, FileStatus* status)
{
    const bool marked = h.manufacturer == PcxHeader::ZSoft;
    auto refuse = [&](FileFault fault, std::int64_t detail = 0) {
        return Fail(status, marked ? fault : FileFault::NotAPicture, detail);
    };
    if (h.Width() <= 0 || h.Height() <= 0)
        return refuse(FileFault::PcxSize);
    if (!DibImage::CanHold(h.Width(), h.Height(), 1))
        return refuse(FileFault::PictureTooLarge);
    if (h.bitsPerPixel != 8)
        return refuse(FileFault::PcxBitDepth, h.bitsPerPixel);
    if (h.planes != 1)
        return refuse(FileFault::PcxPlanes, h.planes);
    if (h.bytesPerLine < h.Width())
        return refuse(FileFault::PcxBytesPerLine);
    if (fileSize < PaletteSize + 1)
        return refuse(FileFault::PcxNoPalette);
    const std::int64_t leastBytesPerLine = (2 * std::int64_t(h.bytesPerLine) + MaxRun - 1) / MaxRun;
    if (leastBytesPerLine * h.Height() > fileSize - PcxHeader::Size)
        return refuse(FileFault::EndsInPixels);
    return true;
}

// One code at x: a run of up to 63 copies of the next byte, held to the picture's width, or
// one literal pixel (the filler bytes beyond the width come only as literals). Runs through
// the stream a byte at a time; used where the buffer holds less than two bytes.
bool DecodeCode(ByteStream& stream, const PcxHeader& header, std::uint8_t* line, int& x, int row,
                FileStatus* status)
{
    std::uint8_t code;
    if (!stream.ReadByte(code))
        return Fail(status, FileFault::EndsInPixels);
    if ((code & RunFlag) != RunFlag) {
        line[x++] = code;
        return true;
    }
    const int count = code & MaxRun;
    std::uint8_t value;
    if (!stream.ReadByte(value))
        return Fail(status, FileFault::EndsInPixels);
    if (x + count > header.Width())
        return Fail(status, FileFault::PcxRunPastWidth, row);
    std::memset(line + x, value, static_cast<std::size_t>(count));
    x += count;
    return true;
}

// Decodes one scan line of bytesPerLine bytes, straight from the stream's buffer while it
// holds at least a code and its value.
bool DecodeScanLine(ByteStream& stream, const PcxHeader& header, std::uint8_t* line, int row, FileStatus* status)
{
    const int width = header.Width();
    int x = 0;
    while (x < header.bytesPerLine) {
        const std::span<const std::uint8_t> bytes = stream.Buffered();
        if (bytes.size() < 2) {
            if (!DecodeCode(stream, header, line, x, row, status))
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
            if (x + count > width && run)
                return Fail(status, FileFault::PcxRunPastWidth, row);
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

bool ReadPalette(ByteStream& stream, DibImage& image, FileStatus* status)
{
    std::uint8_t marker;
    std::uint8_t palette[PaletteSize];
    if (!stream.Seek(-(PaletteSize + 1), SeekOrigin::End) || !stream.ReadByte(marker) ||
        marker != PcxHeader::PaletteMarker || !stream.Read(palette, sizeof palette))
        return Fail(status, FileFault::PcxNoPalette);
    RgbQuad entries[PaletteEntries];
    for (int k = 0; k < PaletteEntries; ++k)
        entries[k] = RgbQuad{palette[3 * k + 2], palette[3 * k + 1], palette[3 * k], 0};
    image.SetColourTable(0, PaletteEntries, entries);
    return true;
}

bool ReadPcxInto(ByteStream& stream, DibImage& image, FileStatus* status)
{
    std::uint8_t bytes[PcxHeader::Size];
    if (!stream.Read(bytes, sizeof bytes))
        return Fail(status, FileFault::NotAPicture);
    PcxHeader header;
    header.Parse(bytes);
    if (!IsPlausible(header, stream.Size(), status))
        return false;
    const int width = header.Width(), height = header.Height();
    if (!image.Create(width, height, 1, DibImage::InitialBytes::Undefined))
        return FailWithError(status, errno);
    // Room past the line's end for the eight-byte stores of the decoder.
    std::vector<std::uint8_t> line(static_cast<std::size_t>(header.bytesPerLine) + 8);
    for (int y = 0; y < height; ++y) {
        if (!DecodeScanLine(stream, header, line.data(), y, status))
            return false;
        std::memcpy(image.Row(y), line.data(), static_cast<std::size_t>(width));
    }
    return ReadPalette(stream, image, status);
}

} // namespace

bool ReadPcx(ByteStream& stream, DibImage& image, FileStatus* status)
{
    try {
        if (ReadPcxInto(stream, image, status))
            return true;
    } catch (const std::bad_alloc&) {
        Fail(status, FileFault::NoMemory);
    }
    image.Release();
    return false;
}
