#include "formats/BmpReader.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "formats/BmpHeader.h"
#include "formats/WholeRead.h"
#include "files/ByteStream.h"
#include "picture/DibImage.h"
#include "files/FileStatus.h"

namespace {

constexpr std::uint32_t MaxColours = DibImage::ColourTableSize;

// What the reader derives from the header.
struct BmpLayout {
    const BmpHeader& h;

    int Rows() const { return std::abs(h.height); }
    bool TopDown() const { return h.height < 0; }
    int BytesPerPixel() const { return h.bitsPerPixel / 8; }
    std::int64_t RowBytes() const { return std::int64_t(h.width) * BytesPerPixel(); }
    std::int64_t FileStride() const { return DibImage::PaddedRowBytes(h.width, BytesPerPixel()); }
    std::uint32_t ColourCount() const { return h.coloursUsed == 0 ? MaxColours : h.coloursUsed; }
};

bool ReadHeaders(ByteStream& stream, BmpHeader& header, FileStatus* status)
{
    if (!ReadBmpFileHeader(stream, header, status))
        return false;
    std::uint8_t info[BmpHeader::InfoHeaderSize];
    if (!stream.Read(info, sizeof info))
        return Fail(status, FileFault::EndsInHeader);
    header.ParseInfoHeader(info);
    if (header.headerSize != BmpHeader::InfoHeaderSize)
        return Fail(status, FileFault::BmpHeaderSize, header.headerSize);
    if (header.planes != 1)
        return Fail(status, FileFault::BmpPlanes, header.planes);
    if (header.bitsPerPixel != 8 && header.bitsPerPixel != 24 && header.bitsPerPixel != 32)
        return Fail(status, FileFault::BmpBitDepth, header.bitsPerPixel);
    return true;
}

// What the headers declare must be possible before any memory is taken for it: sizes, the
// coding, and enough bytes in the file to fill the picture.
bool IsPlausible(const BmpHeader& h, std::int64_t fileSize, FileStatus* status)
{
    const BmpLayout layout{h};
    if (h.width <= 0 || h.height == 0 || h.height == std::numeric_limits<std::int32_t>::min())
        return Fail(status, FileFault::BmpSize);
    if (!DibImage::CanHold(h.width, layout.Rows(), layout.BytesPerPixel()))
        return Fail(status, FileFault::PictureTooLarge);
    if (h.bitsPerPixel == 8 && layout.ColourCount() > MaxColours)
        return Fail(status, FileFault::BmpColoursUsed, h.coloursUsed);
    const std::int64_t tableEnd = BmpHeader::Size + (h.bitsPerPixel == 8 ? 4 * std::int64_t(layout.ColourCount()) : 0);
    if (tableEnd > fileSize)
        return Fail(status, FileFault::EndsInColourTable);
    if (std::int64_t(h.pixelOffset) > fileSize)
        return Fail(status, FileFault::PixelOffsetPastEnd);
    const std::int64_t available = fileSize - std::int64_t(h.pixelOffset);
    if (h.compression == BmpHeader::Uncompressed) {
        // The last row needs no filler after it.
        if (available < layout.RowBytes() || layout.Rows() - 1 > (available - layout.RowBytes()) / layout.FileStride())
            return Fail(status, FileFault::EndsInPixels);
        return true;
    }
    if (h.compression == BmpHeader::RunLength8) {
        // Run-length rows are coded bottom-up only. Each row takes at least one two-byte code
        // per 255 pixels, and the picture ends with a two-byte end code.
        if (h.bitsPerPixel != 8)
            return Fail(status, FileFault::BmpRunLengthDepth, h.bitsPerPixel);
        if (layout.TopDown())
            return Fail(status, FileFault::BmpRunLengthTopDown);
        if (std::int64_t(h.imageSize) > available)
            return Fail(status, FileFault::EndsInPixels);
        const std::int64_t codesPerRow = (std::int64_t(h.width) + 254) / 255;
        if (2 * codesPerRow * layout.Rows() + 2 > std::int64_t(h.imageSize))
            return Fail(status, FileFault::RunLengthDataEnds, 0);
        return true;
    }
    return Fail(status, FileFault::BmpCompression, h.compression);
}

bool ReadColourTable(ByteStream& stream, const BmpHeader& header, DibImage& image, FileStatus* status)
{
    RgbQuad entries[MaxColours];
    const int count = static_cast<int>(BmpLayout{header}.ColourCount());
    if (!stream.Read(entries, sizeof(RgbQuad) * count))
        return Fail(status, FileFault::EndsInColourTable);
    image.SetColourTable(0, count, entries);
    return true;
}

bool ReadRows(ByteStream& stream, const BmpHeader& header, DibImage& image, FileStatus* status)
{
    const BmpLayout layout{header};
    const int rows = layout.Rows();
    const auto rowBytes = static_cast<std::size_t>(layout.RowBytes());
    if (!layout.TopDown()) {
        // File rows and memory rows are both bottom-up and padded alike: one read fills them.
        const std::size_t block = static_cast<std::size_t>(rows - 1) * image.Stride() + rowBytes;
        if (!stream.Read(image.Bits(), block))
            return Fail(status, FileFault::EndsInPixels);
        // The file's filler bytes landed in the padding; nothing read may reach a file written
        // from the picture.
        image.ClearPadding();
        return true;
    }
    const std::int64_t filler = layout.FileStride() - layout.RowBytes();
    for (int y = 0; y < rows; ++y) {
        if (!stream.Read(image.Row(y), rowBytes) || !stream.Seek(filler, SeekOrigin::Current))
            return Fail(status, FileFault::EndsInPixels);
    }
    return true;
}

// One decoding: the place in the data, and the reason when it stops. The data is in memory,
// or read from a stream in chunks into a window of the decoder's own, refilled before a code
// could reach past its end, so that the coded bytes are never staged whole.
class Rle8Decoder {
public:
    Rle8Decoder(const std::uint8_t* data, std::size_t length, FileStatus* status)
        : m_data(data),
          m_length(length),
          m_status(status)
    {}

    Rle8Decoder(ByteStream& stream, std::size_t length, FileStatus* status)
        : m_data(nullptr),
          m_length(0),
          m_status(status),
          m_stream(&stream),
          m_unread(length)
    {}

    // False when the window cannot be had.
    bool MakeWindow()
    {
        m_window.reset(new (std::nothrow) std::uint8_t[WindowSize]);
        m_data = m_window.get();
        return m_window != nullptr && Refill();
    }

    // Whether reading the stream failed; the decoding stopped there.
    bool ReadFailed() const { return m_readFailed; }

    // The end of the picture's memory: short runs are stored 32 bytes at a time where that
    // much memory is left. What lands past a run is overwritten by the codes after it, or lies
    // in the row padding, which the caller clears.
    void SetMemoryEnd(const std::uint8_t* end) { m_memoryEnd = end; }

    // Codes until the row of the given width is full. `row` numbers the coded rows from 0.
    // The place, the data and its length are kept in locals while the codes are decoded: as
    // members, every pixel store (which might alias them) would reload them.
    bool DecodeRow(std::uint8_t* pixels, int width, int row)
    {
        int x = 0;
        std::size_t at = m_at;
        const std::uint8_t* data = m_data;
        std::size_t length = m_length;
        // Codes are stored a wide step at a time except where that could pass the picture's
        // memory (in the row last in it) or, for an absolute run, the data (near its end).
        bool exact = std::size_t(m_memoryEnd - (pixels + width)) < Wide;
        while (x < width) {
            if (length - at < LongestCode) {
                m_at = at;
                if (!Refill())
                    return false;
                at = m_at;
                data = m_data;
                length = m_length;
                exact |= length - at < LongestCode;
                if (length - at < 2)
                    return Fail(m_status, FileFault::RunLengthDataEnds, row);
            }
            const int count = data[at];
            const int second = data[at + 1];
            at += 2;
            // A run of `count` copies of the second byte, or an absolute run of `second` bytes
            // padded to an even length, after which some code must still follow.
            const bool absolute = count == 0;
            const int n = absolute ? second : count;
            const auto bytes = static_cast<std::size_t>(n);
            if (absolute & (second < 3))
                return Fail(m_status, FileFault::RunLengthCodeInRow, row); // end of line or picture, or a jump
            if (n > width - x)
                return Fail(m_status, FileFault::RunLengthPastRow, row);
            if (absolute & (length - at < bytes + 1))
                return Fail(m_status, FileFault::RunLengthDataEnds, row);
            const auto value = static_cast<std::uint8_t>(second);
            if (exact)
                StoreExactly(pixels + x, absolute, value, data + at, bytes);
            else
                StoreWide(pixels + x, absolute, value, data + at, bytes);
            x += n;
            at += (bytes + (bytes & 1)) & (absolute ? ~std::size_t(0) : 0);
        }
        m_at = at;
        return true;
    }

    // The end of line after a row; optional after the last row only.
    bool EndRow(int row, bool last)
    {
        if (Remaining() < 2 && !Refill())
            return false;
        if (Remaining() >= 2 && m_data[m_at] == 0 && m_data[m_at + 1] == 0) {
            m_at += 2;
            return true;
        }
        return last || Fail(m_status, FileFault::RunLengthNoEndOfLine, row);
    }

    bool EndPicture()
    {
        if (Remaining() < 2 && !Refill())
            return false;
        if (Remaining() < 2 || m_data[m_at] != 0 || m_data[m_at + 1] != 1)
            return Fail(m_status, FileFault::RunLengthNoEnd);
        return true;
    }

private:
    std::size_t Remaining() const { return m_length - m_at; }

    // A code with its absolute run and the code after it.
    static constexpr std::size_t LongestCode = 2 + 256 + 2;
    // More than the stream buffers itself, so that a refill is read straight into the window
    // instead of through the stream's buffer, copied twice.
    static constexpr std::size_t WindowSize = 128 * 1024;

    // Moves what is left to the window's start and reads more behind it; true without a
    // stream, or with nothing left to read.
    bool Refill()
    {
        if (!m_stream || m_unread == 0)
            return true;
        const std::size_t left = Remaining();
        std::memmove(m_window.get(), m_window.get() + m_at, left);
        const std::size_t more = std::min(m_unread, WindowSize - left);
        if (!m_stream->Read(m_window.get() + left, more)) {
            m_readFailed = true;
            return false;
        }
        m_unread -= more;
        m_at = 0;
        m_length = left + more;
        return true;
    }

    // Runs and literals are stored 32 bytes at a time, rounded up: the library's copies start
    // too slowly for the few bytes that most codes hold. What lands past a code is overwritten
    // by the codes after it, or lies in the row padding, which the caller clears.
    static constexpr std::size_t Wide = 32;

    // The n bytes of the absolute run at `from`, else n copies of the value.
    static void StoreWide(std::uint8_t* to, bool absolute, std::uint8_t value, const std::uint8_t* from, std::size_t n)
    {
        if (absolute) {
            for (std::size_t i = 0; i < n; i += Wide)
                std::memcpy(to + i, from + i, Wide);
            return;
        }
        std::uint8_t block[Wide];
        std::memset(block, value, Wide);
        for (std::size_t i = 0; i < n; i += Wide)
            std::memcpy(to + i, block, Wide);
    }

    static void StoreExactly(std::uint8_t* to, bool absolute, std::uint8_t value, const std::uint8_t* from,
                             std::size_t n)
    {
        if (absolute)
            std::memcpy(to, from, n);
        else
            std::memset(to, value, n);
    }

    const std::uint8_t* m_data;
    std::size_t m_length;
    std::size_t m_at = 0;
    FileStatus* m_status;
    const std::uint8_t* m_memoryEnd = nullptr;
    ByteStream* m_stream = nullptr;
    std::size_t m_unread = 0; // of the stream's coded bytes
    std::unique_ptr<std::uint8_t[]> m_window;
    bool m_readFailed = false;
};

int DecodeRle8Codes(DibImage& image, Rle8Decoder& decoder)
{
    const int height = image.Height();
    decoder.SetMemoryEnd(image.Bits() + std::size_t(image.Stride()) * std::size_t(height));
    for (int i = 0; i < height; ++i) {
        if (!decoder.DecodeRow(image.Row(height - 1 - i), image.Width(), i) || !decoder.EndRow(i, i == height - 1))
            return 0;
    }
    image.ClearPadding();
    return decoder.EndPicture() ? height : 0;
}

bool ReadRunLengthPixels(ByteStream& stream, const BmpHeader& header, DibImage& image, FileStatus* status)
{
    Rle8Decoder decoder(stream, header.imageSize, status);
    if (!decoder.MakeWindow())
        return Fail(status, decoder.ReadFailed() ? FileFault::EndsInPixels : FileFault::NoMemory);
    if (DecodeRle8Codes(image, decoder) == image.Height())
        return true;
    return decoder.ReadFailed() && Fail(status, FileFault::EndsInPixels);
}

bool ReadBmpInto(ByteStream& stream, DibImage& image, FileStatus* status)
{
    BmpHeader header;
    if (!ReadHeaders(stream, header, status) || !IsPlausible(header, stream.Size(), status))
        return false;
    const BmpLayout layout{header};
    // Every pixel is read or decoded before anything looks at the picture.
    if (!image.Create(header.width, layout.Rows(), layout.BytesPerPixel(), DibImage::InitialBytes::Undefined))
        return FailWithError(status, errno);
    if (header.bitsPerPixel == 8 && !ReadColourTable(stream, header, image, status))
        return false;
    if (!stream.Seek(header.pixelOffset, SeekOrigin::Start))
        return Fail(status, FileFault::PixelOffsetPastEnd);
    return header.compression == BmpHeader::RunLength8 ? ReadRunLengthPixels(stream, header, image, status)
                                                       : ReadRows(stream, header, image, status);
}

} // namespace

bool ReadBmpFileHeader(ByteStream& stream, BmpHeader& header, FileStatus* status)
{
    // The file type first, so that a short file of another kind is not called a broken BMP.
    std::uint8_t file[BmpHeader::FileHeaderSize];
    if (!stream.Read(file, 2) || (file[0] | file[1] << 8) != BmpHeader::BitmapFileType)
        return Fail(status, FileFault::NotAPicture);
    if (!stream.Read(file + 2, sizeof file - 2))
        return Fail(status, FileFault::EndsInHeader);
    header.ParseFileHeader(file);
    return true;
}

bool ReadBmp(ByteStream& stream, DibImage& image, FileStatus* status)
{
    return WholeRead(image, status, [&] { return ReadBmpInto(stream, image, status); });
}

int DecodeRle8(DibImage& image, const std::uint8_t* data, std::size_t length, FileStatus* status)
{
    if (!image.IsValid() || image.BytesPerPixel() != 1) {
        Fail(status, FileFault::BmpRunLengthDepth, image.IsValid() ? 8 * image.BytesPerPixel() : 0);
        return 0;
    }
    Rle8Decoder decoder(data, length, status);
    return DecodeRle8Codes(image, decoder);
}
