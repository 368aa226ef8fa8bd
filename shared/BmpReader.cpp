/*
 * Reads 8, 24 and 32-bit BMP files, plain or 8-bit run-length coded, into an image. The steps
 * depend on each other: the headers are read, IsPlausible checks them against the file's size, and
 * only then is the image created and its colour table and pixels filled. Later steps trust the
 * ranges checked there and do not repeat them. On failure ReadBmp releases the image, so a
 * half-filled picture is never handed out.
 */
#include "BmpReader.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "ByteStream.h"
#include "DibImage.h"
#include "LittleEndian.h"

namespace {

constexpr std::uint16_t BitmapFileType = 0x4D42;  // "BM"
constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;
constexpr std::uint32_t Uncompressed = 0;
constexpr std::uint32_t RunLength8 = 1;
constexpr std::uint32_t MaxColours = 256;

// The fields of the two headers that the reader uses.
struct BmpHeader {
    std::uint32_t pixelOffset = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    int bitsPerPixel = 0;
    std::uint32_t compression = 0;
    std::uint32_t imageSize = 0;
    std::uint32_t coloursUsed = 0;

    // IsPlausible has to refuse the smallest 32-bit height before this is used, as its absolute
    // value does not fit an int.
    int Rows() const { return std::abs(height); }
    bool TopDown() const { return height < 0; }
    int BytesPerPixel() const { return bitsPerPixel / 8; }
    std::int64_t RowBytes() const { return std::int64_t(width) * BytesPerPixel(); }
    // Rows in the file are padded to multiples of four: 15 bytes take 16, and 16 stay 16.
    std::int64_t FileStride() const { return (RowBytes() + 3) / 4 * 4; }
    // A count of zero stands for the full table of 256 entries.
    std::uint32_t ColourCount() const { return coloursUsed == 0 ? MaxColours : coloursUsed; }
};

bool ReadHeaders(ByteStream& stream, BmpHeader& header)
{
    std::uint8_t file[FileHeaderSize];
    if (!stream.Read(file, sizeof file) || LoadLe16(file) != BitmapFileType)
        return false;
    header.pixelOffset = LoadLe32(file + 10);

    std::uint8_t info[InfoHeaderSize];
    // Only the 40-byte info header with one plane is accepted; other header sizes are refused.
    if (!stream.Read(info, sizeof info) || LoadLe32(info) != InfoHeaderSize ||
        LoadLe16(info + 12) != 1)
        return false;
    header.width = static_cast<std::int32_t>(LoadLe32(info + 4));
    // The sign is kept, because a negative height marks a file whose rows run from the top down.
    header.height = static_cast<std::int32_t>(LoadLe32(info + 8));
    header.bitsPerPixel = LoadLe16(info + 14);
    header.compression = LoadLe32(info + 16);
    header.imageSize = LoadLe32(info + 20);
    header.coloursUsed = LoadLe32(info + 32);
    return header.bitsPerPixel == 8 || header.bitsPerPixel == 24 || header.bitsPerPixel == 32;
}

// What the headers declare must be possible before any memory is taken for it: sizes, the
// coding, and enough bytes in the file to fill the picture.
bool IsPlausible(const BmpHeader& h, std::int64_t fileSize)
{
    if (h.width <= 0 || h.height == 0 || h.height == std::numeric_limits<std::int32_t>::min())
        return false;
    // This must come before the table size below: with at most 256 entries, 4 * ColourCount() is
    // 1024 at most and cannot wrap.
    if (h.bitsPerPixel == 8 && h.ColourCount() > MaxColours)
        return false;
    const std::int64_t tableEnd =
        FileHeaderSize + InfoHeaderSize + (h.bitsPerPixel == 8 ? 4 * h.ColourCount() : 0);
    if (tableEnd > fileSize)
        return false;
    // Signed on purpose: an offset beyond the end of the file gives a negative number, which both
    // codings below refuse.
    const std::int64_t available = fileSize - std::int64_t(h.pixelOffset);
    // Dividing avoids a product that could overflow. With 15 bytes per row, a stride of 16 and 3
    // rows, 47 bytes are enough (32 / 16 is 2), but 46 are not.
    if (h.compression == Uncompressed) {
        // The last row needs no filler after it.
        return available >= h.RowBytes() &&
               h.Rows() - 1 <= (available - h.RowBytes()) / h.FileStride();
    }
    if (h.compression == RunLength8) {
        // Run-length rows are coded bottom-up only. Each row takes at least one two-byte code
        // per 255 pixels, and the picture ends with a two-byte end code.
        if (h.bitsPerPixel != 8 || h.TopDown() || std::int64_t(h.imageSize) > available)
            return false;
        // Rounded up: a width of 255 needs one code and 256 needs two, so ten rows of 256 take at
        // least 2 * 2 * 10 + 2 = 42 bytes.
        const std::int64_t codesPerRow = (std::int64_t(h.width) + 254) / 255;
        return 2 * codesPerRow * h.Rows() + 2 <= std::int64_t(h.imageSize);
    }
    return false;
}

bool ReadColourTable(ByteStream& stream, const BmpHeader& header, DibImage& image)
{
    // Large enough for each count that IsPlausible lets through.
    RgbQuad entries[MaxColours];
    const int count = static_cast<int>(header.ColourCount());
    // The table is read from where ReadHeaders stopped, directly after the info header, so nothing
    // may move the stream in between.
    if (!stream.Read(entries, sizeof(RgbQuad) * count))
        return false;
    image.SetColourTable(0, count, entries);
    return true;
}

bool ReadRows(ByteStream& stream, const BmpHeader& header, DibImage& image)
{
    const int rows = header.Rows();
    const auto rowBytes = static_cast<std::size_t>(header.RowBytes());
    if (!header.TopDown()) {
        // File rows and memory rows are both bottom-up and padded alike: one read fills them.
        const std::size_t block = static_cast<std::size_t>(rows - 1) * image.Stride() + rowBytes;
        return stream.Read(image.Bits(), block);
    }
    // Rows from the top down run against the order in memory, so each is read into its own place
    // and the 0 to 3 filler bytes are skipped.
    const std::int64_t filler = header.FileStride() - header.RowBytes();
    for (int y = 0; y < rows; ++y) {
        if (!stream.Read(image.Row(y), rowBytes) || !stream.Seek(filler, SeekOrigin::Current))
            return false;
    }
    return true;
}

bool ReadRunLengthPixels(ByteStream& stream, const BmpHeader& header, DibImage& image)
{
    // The declared size has been checked against the file, so a false header cannot ask for more
    // memory than the file has bytes.
    std::vector<std::uint8_t> data(header.imageSize);
    return stream.Read(data.data(), data.size()) &&
           DecodeRle8(image, data.data(), data.size()) == image.Height();
}

bool ReadBmpInto(ByteStream& stream, DibImage& image)
{
    BmpHeader header;
    if (!ReadHeaders(stream, header) || !IsPlausible(header, stream.Size()))
        return false;
    // Every pixel is read or decoded before anything looks at the picture.
    if (!image.Create(header.width, header.Rows(), header.BytesPerPixel(), DibImage::InitialBytes::Undefined))
        return false;
    if (header.bitsPerPixel == 8 && !ReadColourTable(stream, header, image))
        return false;
    // The offset counts from the start of the file; this also steps over a gap between the colour
    // table and the pixels.
    if (!stream.Seek(header.pixelOffset, SeekOrigin::Start))
        return false;
    return header.compression == RunLength8 ? ReadRunLengthPixels(stream, header, image)
                                            : ReadRows(stream, header, image);
}

} // namespace

bool ReadBmp(ByteStream& stream, DibImage& image)
{
    if (ReadBmpInto(stream, image))
        return true;
    image.Release();
    return false;
}

// Decodes run-length data into an existing 8-bit image. The result is the image's height when all
// rows and the end code were found, otherwise 0; there are no partial counts, though rows decoded
// before the failure have already been overwritten.
int DecodeRle8(DibImage& image, const std::uint8_t* data, std::size_t length)
{
    if (!image.IsValid() || image.BytesPerPixel() != 1)
        return 0;
    const int width = image.Width();
    const int height = image.Height();
    std::size_t at = 0;
    // Each advance of at follows a check that the bytes are there, so at never passes length and
    // this unsigned subtraction cannot wrap.
    auto remaining = [&] { return length - at; };

    for (int i = 0; i < height; ++i) {
        // The coded rows start at the bottom of the picture, so i 0 fills the last row.
        std::uint8_t* row = image.Row(height - 1 - i);
        int x = 0;
        // No run may cross the end of a row, so the loop ends with x exactly at width.
        while (x < width) {
            if (remaining() < 2)
                return 0;
            const int count = data[at];
            const int second = data[at + 1];
            at += 2;
            // A repeated run: the bytes 5 7 write five pixels of index 7.
            if (count > 0) {
                if (x + count > width)
                    return 0;
                std::memset(row + x, second, static_cast<std::size_t>(count));
                x += count;
            } else if (second >= 3) {
                // An absolute run, padded to an even length; some code must still follow it.
                const auto literal = static_cast<std::size_t>(second);
                // The extra byte covers the filler of an odd run; after an even one it is the
                // beginning of the next code.
                if (x + second > width || remaining() < literal + 1)
                    return 0;
                std::memcpy(row + x, data + at, literal);
                x += second;
                // Three literal bytes move at by 4, four move it by 4 as well.
                at += literal + (literal & 1);
            } else {
                // End of line or picture inside a row, or a position jump: not supported.
                return 0;
            }
        }
        // The end-of-line code is required between rows but may be missing after the last one,
        // where the end code can follow at once.
        const bool endOfLine = remaining() >= 2 && data[at] == 0 && data[at + 1] == 0;
        if (endOfLine)
            at += 2;
        else if (i != height - 1)
            return 0;
    }
    // The end code 0 1 must come next; bytes after it are not looked at.
    if (remaining() < 2 || data[at] != 0 || data[at + 1] != 1)
        return 0;
    return height;
}
