/*
 * Keeps one block of pixel memory and shows it two ways: as raw bytes for row loops, and as a
 * QImage surface that a DeviceContext paints on and copies from. Creating a picture drops the old
 * one, checks the size, allocates, wraps the block in a surface and builds the context last. That
 * context is the mark of a valid image, which drawing, table access and release test first.
 * Stride, first row and row step derive from size, depth and pixel pointer, and are recomputed
 * when those change.
 */
#include "picture/DibImage.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include <QImage>

#include "picture/DeviceContext.h"
#include "text/ErrorReport.h"
#include "picture/PixelMemory.h"

// The pixel memory and colour table that a picture owns.
struct DibImage::DibSection {
    PixelMemory pixels;
    std::array<RgbQuad, ColourTableSize> colourTable{};
};

namespace {

// RecomputeDerived narrows the stride to int and negates it, which relies on this bound.
static_assert(DibImage::PaddedRowBytes(DibImage::MaxWidth(1), 1) <= INT_MAX &&
                  DibImage::PaddedRowBytes(DibImage::MaxWidth(3), 3) <= INT_MAX &&
                  DibImage::PaddedRowBytes(DibImage::MaxWidth(4), 4) <= INT_MAX,
              "the widest rows have a stride that fits an int");

// The default case means 4 bytes, since CanHold has refused other depths before a surface is made.
QImage::Format SurfaceFormat(int bytesPerPixel)
{
    switch (bytesPerPixel) {
    case 1:
        return QImage::Format_Indexed8;
    case 3:
        return QImage::Format_BGR888;
    default:
        return QImage::Format_RGB32;
    }
}

QRgb ToQRgb(const RgbQuad& entry)
{
    return qRgb(entry.red, entry.green, entry.blue);
}

} // namespace

DibImage::DibImage() = default;

// Left to member order, the section would be destroyed before the context that paints into it;
// Release reverses that.
DibImage::~DibImage()
{
    Release();
}

bool DibImage::Create(int newWidth, int newHeight, int newBytesPerPixel, InitialBytes initial)
{
    Release();
    width = newWidth;
    height = newHeight;
    bytesPerPixel = newBytesPerPixel;
    try {
        return CreateSection(initial);
    } catch (const std::bad_alloc&) {
        // The small objects around the pixels can fail too; no exception leaves the library.
        memoryDC.reset();
        // If building the context threw, the section is already stored but memoryDC is null, so
        // Release would return early and leave it.
        dibSection.reset();
        bits = nullptr;
        RecomputeDerived();
        return Fail(ENOMEM, "CreateDIBSection failed.");
    }
}

bool DibImage::CanHold(std::int64_t newWidth, std::int64_t newHeight, int newBytesPerPixel)
{
    // The tests run in order: a positive height guards the division below, and the width limit
    // keeps the row product from overflowing.
    const bool sizeOk = (newBytesPerPixel == 1 || newBytesPerPixel == 3 || newBytesPerPixel == 4) && newWidth > 0 &&
                        newHeight > 0 && newWidth <= MaxWidth(newBytesPerPixel) &&
                        newHeight <= std::numeric_limits<int>::max();
    // Rows of at most MaxWidth pixels also have a stride that fits an int.
    return sizeOk && PaddedRowBytes(newWidth, newBytesPerPixel) <= MaxPixelBytes / newHeight;
}

bool DibImage::CreateSection(InitialBytes initial)
{
    if (!CanHold(width, height, bytesPerPixel))
        return Fail(EINVAL, "CreateDIBSection failed.");
    const std::int64_t rowBytes = PaddedRowBytes(width, bytesPerPixel);

    auto section = std::make_unique<DibSection>();
    if (!section->pixels.Allocate(static_cast<std::size_t>(rowBytes * height), initial == InitialBytes::Zero))
        return Fail(ENOMEM, "CreateDIBSection failed.");

    // The QImage borrows this memory without owning it, so the section must outlive it.
    QImage surface(section->pixels.Data(), width, height, static_cast<qsizetype>(rowBytes),
                   SurfaceFormat(bytesPerPixel));
    if (surface.isNull())
        return Fail(ENOMEM, "SelectBitmap failed.");
    if (bytesPerPixel == 1)
        surface.setColorTable(QList<QRgb>(ColourTableSize, qRgb(0, 0, 0)));

    bits = section->pixels.Data();
    dibSection = std::move(section);
    // Moved, not copied: a second live QImage sharing the data would make the next write detach to
    // separate memory, away from bits.
    memoryDC = std::make_unique<DeviceContext>(std::move(surface));
    RecomputeDerived();
    // Memory that is not cleared may hold old heap bytes; the pixels are the caller's to fill.
    if (initial == InitialBytes::Undefined)
        ClearPadding();
    return IsValid();
}

void DibImage::ClearPadding()
{
    if (!IsValid())
        return;
    const std::size_t rowBytes = std::size_t(width) * std::size_t(bytesPerPixel);
    const std::size_t padding = std::size_t(stride) - rowBytes;
    if (padding == 0)
        return;
    for (std::int64_t y = 0; y < height; ++y)
        std::memset(bits + y * stride + rowBytes, 0, padding);
}

// Resets only size and depth, so callers must already have no context, section or bits. Returns
// false so that they can return its result directly.
bool DibImage::Fail(int error, const char* step)
{
    errno = error;
    ReportLastError(step);
    // Showing the report may have touched errno; callers read it to say why.
    errno = error;
    width = height = bytesPerPixel = -1;
    return false;
}

void DibImage::Release()
{
    if (!memoryDC)
        return;
    // The context paints into the section's memory, so it goes first.
    memoryDC.reset();
    dibSection.reset();
    bits = nullptr;
    width = height = bytesPerPixel = -1;
    RecomputeDerived();
}

void DibImage::RecomputeDerived()
{
    if (!bits || width <= 0 || height <= 0) {
        stride = 0;
        firstRow = nullptr;
        rowStep = 0;
        return;
    }
    stride = static_cast<int>(PaddedRowBytes(width, bytesPerPixel));
    // Width 5 at 3 bytes gives stride 16; with height 4 the top row starts at bits + 48, and
    // Row(3) steps back to bits.
    firstRow = bits + static_cast<std::ptrdiff_t>(height - 1) * stride;
    rowStep = -stride;
}

// Returns how many entries were stored, cut at the table's end: first 250 with count 10 stores 6.
int DibImage::SetColourTable(int first, int count, const RgbQuad* entries)
{
    if (!IsValid() || bytesPerPixel != 1 || first < 0 || first >= ColourTableSize || count <= 0)
        return 0;
    const int stored = std::min(count, ColourTableSize - first);
    QImage* surface = memoryDC->Surface();
    for (int i = 0; i < stored; ++i) {
        // Both tables must change together: GetColourTable reads this one, drawing uses the
        // surface's.
        dibSection->colourTable[first + i] = entries[i];
        surface->setColor(first + i, ToQRgb(entries[i]));
    }
    return stored;
}

// True only when every requested entry was read. First 250 with count 10 copies 6, leaves 4 zero
// and returns false.
bool DibImage::GetColourTable(int first, int count, RgbQuad* entries) const
{
    if (count <= 0)
        return count == 0;
    std::fill(entries, entries + count, RgbQuad{});
    if (!IsValid() || bytesPerPixel != 1 || first < 0 || first >= ColourTableSize)
        return false;
    const int read = std::min(count, ColourTableSize - first);
    std::copy_n(dibSection->colourTable.begin() + first, read, entries);
    return read == count;
}

void DibImage::Draw(DeviceContext& target, int x, int y, int drawWidth, int drawHeight, int sourceX, int sourceY,
                    int sourceWidth, int sourceHeight) const
{
    if (IsValid())
        target.StretchBlt(x, y, drawWidth, drawHeight, *memoryDC, sourceX, sourceY, sourceWidth, sourceHeight);
}

void DibImage::Draw(DeviceContext& target, int x, int y, int drawWidth, int drawHeight, int sourceX, int sourceY) const
{
    Draw(target, x, y, drawWidth, drawHeight, sourceX, sourceY, drawWidth, drawHeight);
}

bool DibImage::DrawBlankingRows(DeviceContext& target, int x, int y, int drawWidth, int drawHeight, int sourceX,
                                int sourceY, int sourceWidth, int sourceHeight, int parity) const
{
    return IsValid() && target.StretchBltBlankingRows(x, y, drawWidth, drawHeight, *memoryDC, sourceX, sourceY,
                                                      sourceWidth, sourceHeight, parity);
}

void DibImage::Draw(DeviceContext& target) const
{
    // An empty image passes -1 sizes here, which the validity test in the stretching overload
    // stops.
    Draw(target, 0, 0, width, height, 0, 0);
}

// Exchanges ownership without copying pixels, so row pointers taken earlier stay valid but belong
// to the other image.
void DibImage::Swap(DibImage& other)
{
    std::swap(width, other.width);
    std::swap(height, other.height);
    std::swap(bytesPerPixel, other.bytesPerPixel);
    std::swap(memoryDC, other.memoryDC);
    std::swap(bits, other.bits);
    std::swap(dibSection, other.dibSection);
    RecomputeDerived();
    other.RecomputeDerived();
}
