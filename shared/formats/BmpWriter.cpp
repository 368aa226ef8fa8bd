#include "formats/BmpWriter.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "files/AtomicFile.h"
#include "formats/BmpHeader.h"
#include "picture/DibImage.h"
#include "files/FileStatus.h"

namespace {

constexpr int ColourTableEntries = DibImage::ColourTableSize;
constexpr std::uint32_t ColourTableBytes = ColourTableEntries * sizeof(RgbQuad);
// What a BMP file's 32-bit size fields can hold: the 4 GiB limit of every file written.
constexpr std::uint64_t LargestFile = std::numeric_limits<std::uint32_t>::max();

// Where the pixels start in a file of that depth: after the header and an 8-bit picture's table.
constexpr std::uint64_t PixelOffset(int bytesPerPixel)
{
    return BmpHeader::Size + (bytesPerPixel == 1 ? ColourTableBytes : 0);
}
constexpr std::int32_t PixelsPerMetre = 2835; // 72 dots per inch
constexpr int MaxCode = 255;
constexpr std::uint8_t EndOfLine[2] = {0, 0};
constexpr std::uint8_t EndOfPicture[2] = {0, 1};

// Run-length codes one row into `out`, which holds 2 * width + 2 bytes: repeats as runs,
// stretches of three or more other bytes as absolute runs padded to even length, shorter
// stretches as runs of one. Returns the number of bytes.
std::size_t EncodeRle8Row(const std::uint8_t* row, int width, std::uint8_t* out)
{
    auto runAt = [&](int x) {
        int n = 1;
        while (n < width - x && n < MaxCode && row[x + n] == row[x])
            ++n;
        return n;
    };
    std::uint8_t* next = out;
    int x = 0;
    while (x < width) {
        const int run = runAt(x);
        if (run >= 2) {
            *next++ = static_cast<std::uint8_t>(run);
            *next++ = row[x];
            x += run;
            continue;
        }
        int end = x + 1;
        while (end < width && end - x < MaxCode && runAt(end) < 3)
            ++end;
        const int literal = end - x;
        if (literal >= 3) {
            *next++ = 0;
            *next++ = static_cast<std::uint8_t>(literal);
            std::memcpy(next, row + x, static_cast<std::size_t>(literal));
            next += literal;
            if (literal & 1)
                *next++ = 0;
        } else {
            for (int i = x; i < end; ++i) {
                *next++ = 1;
                *next++ = row[i];
            }
        }
        x = end;
    }
    return static_cast<std::size_t>(next - out);
}

// Where the file's bytes go, in order: the file itself, or memory.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual bool Put(const void* data, std::size_t count) = 0;
};

class FileSink : public ByteSink {
public:
    FileSink(AtomicFile& file, FileStatus* status) : m_file(file), m_status(status) {}
    bool Put(const void* data, std::size_t count) override { return m_file.Write(data, count, m_status); }

private:
    AtomicFile& m_file;
    FileStatus* m_status;
};

class MemorySink : public ByteSink {
public:
    explicit MemorySink(std::vector<std::uint8_t>& bytes) : m_bytes(bytes) {}
    bool Put(const void* data, std::size_t count) override
    {
        const auto* first = static_cast<const std::uint8_t*>(data);
        m_bytes.insert(m_bytes.end(), first, first + count);
        return true;
    }

private:
    std::vector<std::uint8_t>& m_bytes;
};

// The header of a picture's file with that many bytes of pixel data: false when the file would
// pass the 4 GiB that its size fields hold.
bool MakeHeader(int width, int height, int bytesPerPixel, BmpCoding coding, std::uint64_t pixelBytes, BmpHeader& header,
                FileStatus* status)
{
    const bool indexed = bytesPerPixel == 1;
    const std::uint64_t pixelOffset = PixelOffset(bytesPerPixel);
    if (pixelBytes > LargestFile - pixelOffset)
        return Fail(status, FileFault::TooLargeForBmp);
    header.fileSize = static_cast<std::uint32_t>(pixelOffset + pixelBytes);
    header.pixelOffset = static_cast<std::uint32_t>(pixelOffset);
    header.width = width;
    header.height = height;
    header.bitsPerPixel = static_cast<std::uint16_t>(8 * bytesPerPixel);
    header.compression = coding == BmpCoding::RunLength8 ? BmpHeader::RunLength8 : BmpHeader::Uncompressed;
    header.imageSize = static_cast<std::uint32_t>(pixelBytes);
    header.xPixelsPerMetre = header.yPixelsPerMetre = PixelsPerMetre;
    header.coloursUsed = indexed ? ColourTableEntries : 0;
    return true;
}

// The header, and the colour table of 8-bit pictures (null for the others).
bool PutHeader(ByteSink& sink, const BmpHeader& header, const RgbQuad* table)
{
    std::uint8_t bytes[BmpHeader::Size];
    header.Store(bytes);
    return sink.Put(bytes, sizeof bytes) && (!table || sink.Put(table, ColourTableBytes));
}

// The picture's file, planned before a byte is written: its header, and a row buffer for the
// rows that cannot go to the file as they are stored.
class BmpPlan {
public:
    bool Make(const DibImage& image, BmpCoding coding, FileStatus* status)
    {
        if (!image.IsValid())
            return Fail(status, FileFault::EmptyPicture);
        if (coding == BmpCoding::RunLength8 && image.BytesPerPixel() != 1)
            return Fail(status, FileFault::RunLengthNeedsEightBits);
        m_image = &image;
        m_coding = coding;
        const std::size_t rowBuffer =
            coding == BmpCoding::RunLength8 ? 2 * std::size_t(image.Width()) + 2 : std::size_t(image.Stride());
        m_row.reset(new (std::nothrow) std::uint8_t[rowBuffer]);
        if (!m_row)
            return Fail(status, FileFault::NoMemory);
        return MakeHeader(image.Width(), image.Height(), image.BytesPerPixel(), coding, PixelBytes(), m_header, status);
    }

    std::uint32_t FileSize() const { return m_header.fileSize; }

    bool Put(ByteSink& sink)
    {
        RgbQuad table[ColourTableEntries];
        const bool indexed = m_image->BytesPerPixel() == 1;
        if (indexed)
            m_image->GetColourTable(0, ColourTableEntries, table);
        if (!PutHeader(sink, m_header, indexed ? table : nullptr))
            return false;
        return m_coding == BmpCoding::RunLength8 ? PutRunLengthRows(sink) : PutRows(sink);
    }

private:
    // The coded size needs a pass of its own: the header that holds it comes first.
    std::uint64_t PixelBytes() const
    {
        const int h = m_image->Height();
        if (m_coding == BmpCoding::Uncompressed)
            return std::uint64_t(m_image->Stride()) * std::uint64_t(h);
        std::uint64_t total = 0;
        for (int y = h - 1; y >= 0; --y)
            total += EncodeRle8Row(m_image->Row(y), m_image->Width(), m_row.get()) + sizeof EndOfLine;
        return total;
    }

    bool PaddingIsClear() const
    {
        const std::size_t rowBytes = std::size_t(m_image->Width()) * std::size_t(m_image->BytesPerPixel());
        const std::size_t padding = std::size_t(m_image->Stride()) - rowBytes;
        for (int y = 0; padding > 0 && y < m_image->Height(); ++y) {
            const std::uint8_t* end = m_image->Row(y) + rowBytes;
            for (std::size_t i = 0; i < padding; ++i) {
                if (end[i] != 0)
                    return false;
            }
        }
        return true;
    }

    // The memory holds the rows bottom-up, padded to 4, as the file does: one block, unless some
    // padding byte is not zero (the file's filler always is).
    bool PutRows(ByteSink& sink)
    {
        const std::size_t stride = std::size_t(m_image->Stride());
        if (PaddingIsClear())
            return sink.Put(m_image->Bits(), stride * std::size_t(m_image->Height()));
        const std::size_t rowBytes = std::size_t(m_image->Width()) * std::size_t(m_image->BytesPerPixel());
        std::memset(m_row.get() + rowBytes, 0, stride - rowBytes);
        for (int y = m_image->Height() - 1; y >= 0; --y) {
            std::memcpy(m_row.get(), m_image->Row(y), rowBytes);
            if (!sink.Put(m_row.get(), stride))
                return false;
        }
        return true;
    }

    bool PutRunLengthRows(ByteSink& sink)
    {
        for (int y = m_image->Height() - 1; y >= 0; --y) {
            const std::size_t count = EncodeRle8Row(m_image->Row(y), m_image->Width(), m_row.get());
            if (!sink.Put(m_row.get(), count) || !sink.Put(y == 0 ? EndOfPicture : EndOfLine, 2))
                return false;
        }
        return true;
    }

    const DibImage* m_image = nullptr;
    BmpCoding m_coding = BmpCoding::Uncompressed;
    BmpHeader m_header;
    std::unique_ptr<std::uint8_t[]> m_row;
};

constexpr std::size_t BandBytes = std::size_t(4) << 20;

// The rows of a source, bottom-up, a band at a time through one buffer whose row padding stays
// zero: the source fills only the pixels.
bool PutSourceRows(ByteSink& sink, const PictureRowSource& source, FileStatus* status)
{
    const auto stride = static_cast<std::size_t>(DibImage::PaddedRowBytes(source.width, source.bytesPerPixel));
    const std::size_t bandRows = std::max<std::size_t>(1, BandBytes / stride);
    const std::unique_ptr<std::uint8_t[]> band(new (std::nothrow) std::uint8_t[bandRows * stride]());
    if (!band)
        return Fail(status, FileFault::NoMemory);
    for (int y = source.height - 1; y >= 0;) {
        std::size_t rows = 0;
        for (; rows < bandRows && y >= 0; ++rows, --y)
            source.makeRow(y, band.get() + rows * stride);
        if (!sink.Put(band.get(), rows * stride))
            return false;
    }
    return true;
}

bool HasRows(const PictureRowSource& source)
{
    const int b = source.bytesPerPixel;
    return source.width > 0 && source.height > 0 && (b == 1 || b == 3 || b == 4) && source.makeRow;
}

} // namespace

bool BmpFileFits(std::int64_t width, std::int64_t height, int bytesPerPixel)
{
    if (width <= 0 || height <= 0 || bytesPerPixel <= 0)
        return false;
    if (width > std::numeric_limits<std::int32_t>::max() || height > std::numeric_limits<std::int32_t>::max())
        return false;
    const auto stride = std::uint64_t(DibImage::PaddedRowBytes(width, bytesPerPixel));
    return stride <= LargestFile && std::uint64_t(height) <= (LargestFile - PixelOffset(bytesPerPixel)) / stride;
}

bool WriteBmp(const PictureRowSource& source, const char* fileName, FileStatus* status)
{
    if (!HasRows(source))
        return Fail(status, FileFault::EmptyPicture);
    try {
        const std::uint64_t pixelBytes =
            std::uint64_t(DibImage::PaddedRowBytes(source.width, source.bytesPerPixel)) * std::uint64_t(source.height);
        BmpHeader header;
        AtomicFile file;
        if (!MakeHeader(source.width, source.height, source.bytesPerPixel, BmpCoding::Uncompressed, pixelBytes, header,
                        status) ||
            !file.Open(fileName, status))
            return false;
        FileSink sink(file, status);
        return PutHeader(sink, header, source.bytesPerPixel == 1 ? source.colourTable.data() : nullptr) &&
               PutSourceRows(sink, source, status) && file.Commit(status);
    } catch (const std::bad_alloc&) {
        return Fail(status, FileFault::NoMemory);
    }
}

bool WriteBmp(const DibImage& image, const char* fileName, BmpCoding coding, FileStatus* status)
{
    try {
        BmpPlan plan;
        AtomicFile file;
        if (!plan.Make(image, coding, status) || !file.Open(fileName, status))
            return false;
        FileSink sink(file, status);
        return plan.Put(sink) && file.Commit(status);
    } catch (const std::bad_alloc&) {
        return Fail(status, FileFault::NoMemory);
    }
}

std::vector<std::uint8_t> EncodeBmp(const DibImage& image, BmpCoding coding)
{
    try {
        BmpPlan plan;
        std::vector<std::uint8_t> bytes;
        if (!plan.Make(image, coding, nullptr))
            return {};
        bytes.reserve(plan.FileSize());
        MemorySink sink(bytes);
        plan.Put(sink);
        return bytes;
    } catch (const std::bad_alloc&) {
        return {};
    }
}
