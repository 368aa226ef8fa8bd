#pragma once

#include <climits>
#include <cstdint>
#include <memory>

class DeviceContext;

// One entry of a picture's colour table, in file and memory order.
struct RgbQuad {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::uint8_t reserved = 0;
};
static_assert(sizeof(RgbQuad) == 4, "colour-table entries are stored as four bytes");

// A picture of 1, 3 or 4 bytes per pixel whose memory is at once addressed row by row by our
// own pixel loops and painted by the drawing context. Rows are stored bottom-up, each padded
// to a multiple of 4 bytes; Row(y) counts from the top. 1 byte per pixel indexes a colour table
// of 256 entries. The image is empty exactly when it has no drawing context.
class DibImage {
public:
    // The entries of an 8-bit picture's colour table.
    static constexpr int ColourTableSize = 256;

    DibImage();
    ~DibImage();

    DibImage(const DibImage&) = delete;
    DibImage& operator=(const DibImage&) = delete;

    // What a new picture's pixel bytes start as: zero, or left as the memory comes, for readers
    // that write every pixel before anything looks at them.
    enum class InitialBytes { Zero, Undefined };

    // Replaces whatever the image held by a picture of all zero bytes (unless asked otherwise:
    // then only the padding at the end of each row is zero) and a black colour table. A failure
    // is reported to the user, leaves the image empty and errno set (ENOMEM, or EINVAL for a
    // size it refuses).
    bool Create(int width, int height, int bytesPerPixel, InitialBytes initial = InitialBytes::Zero);
    void Release();
    bool IsValid() const { return memoryDC != nullptr; }

    // Lent to the caller, never deleted by it; null when empty.
    DeviceContext* DrawingContext() const { return memoryDC.get(); }

    // No bounds check: callers keep 0 <= y < Height().
    std::uint8_t* Row(int y) const { return firstRow + static_cast<std::ptrdiff_t>(y) * rowStep; }

    int SetColourTable(int first, int count, const RgbQuad* entries);
    bool GetColourTable(int first, int count, RgbQuad* entries) const;

    // Stretching copy of the source rectangle to the destination rectangle of the target.
    void Draw(DeviceContext& target, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
              int sourceHeight) const;
    // Same-size copy.
    void Draw(DeviceContext& target, int x, int y, int width, int height, int sourceX, int sourceY) const;
    // The stretching copy with the rows of the given parity (0 or 1, from the top) black, or
    // colour-table entry 0, where the direct path into a window's image takes it; false, having
    // drawn nothing, elsewhere.
    bool DrawBlankingRows(DeviceContext& target, int x, int y, int width, int height, int sourceX, int sourceY,
                          int sourceWidth, int sourceHeight, int parity) const;
    // The whole image, unscaled, at (0, 0).
    void Draw(DeviceContext& target) const;

    void Swap(DibImage& other);

    // Sets the bytes after each row's pixels, up to the stride, to zero: files are written from
    // the rows as they are stored, padding included.
    void ClearPadding();

    int Width() const { return width; }
    int Height() const { return height; }
    int BytesPerPixel() const { return bytesPerPixel; }
    int Stride() const { return stride; }
    int RowStep() const { return rowStep; }
    std::uint8_t* Bits() const { return bits; }

    // The largest number of pixel bytes that Create accepts; larger pictures are refused.
    static constexpr std::int64_t MaxPixelBytes = std::int64_t(1) << 34;
    // The widest row that Create makes at that depth: the drawing context's QImage refuses a
    // row whose bits, rounded up to 32, pass an int (268,435,452 pixels at 8 bits, 89,478,484
    // at 24, 67,108,863 at 32).
    static constexpr std::int64_t MaxWidth(int bytesPerPixel)
    {
        return (std::int64_t(INT_MAX) - 31) / (8 * bytesPerPixel);
    }
    // Whether Create makes a picture of that size and depth: a depth of 1, 3 or 4, positive
    // sizes, at most MaxWidth pixels a row and MaxPixelBytes in all. Readers and callers ask
    // first, so a size that cannot be made never reaches Create's report.
    static bool CanHold(std::int64_t width, std::int64_t height, int bytesPerPixel);
    // Bytes of a row padded to a multiple of 4, as pictures and BMP files lay rows out; in 64
    // bits, so any header's width can be asked about.
    static constexpr std::int64_t PaddedRowBytes(std::int64_t width, int bytesPerPixel)
    {
        return (width * bytesPerPixel + 3) / 4 * 4;
    }

private:
    struct DibSection;

    bool CreateSection(InitialBytes initial);
    void RecomputeDerived();
    // Reports the failed step with the error code and leaves the image empty.
    bool Fail(int error, const char* step);

    int width = -1;
    int height = -1;
    int bytesPerPixel = -1;
    std::unique_ptr<DeviceContext> memoryDC;
    std::uint8_t* bits = nullptr;
    std::unique_ptr<DibSection> dibSection;

    int stride = 0;
    std::uint8_t* firstRow = nullptr;
    int rowStep = 0;
};
