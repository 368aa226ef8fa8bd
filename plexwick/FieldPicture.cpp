#include "FieldPicture.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>

#include "BmpWriter.h"
#include "DibImage.h"

namespace {

void CopyColourTable(const DibImage& from, DibImage& to)
{
    if (from.BytesPerPixel() != 1)
        return;
    std::array<RgbQuad, 256> table;
    from.GetColourTable(0, 256, table.data());
    to.SetColourTable(0, 256, table.data());
}

// One row's pixels, each repeated m times.
void WidenRow(const std::uint8_t* from, int width, int bytesPerPixel, int m, std::uint8_t* to)
{
    for (int x = 0; x < width; ++x, from += bytesPerPixel) {
        for (int i = 0; i < m; ++i, to += bytesPerPixel)
            std::memcpy(to, from, bytesPerPixel);
    }
}

} // namespace

bool MakeFieldPicture(const DibImage& picture, bool interlace, int field, const QRect& part, DibImage& scratch)
{
    if (!picture.IsValid() || part.isEmpty() || !QRect(0, 0, picture.Width(), picture.Height()).contains(part)) {
        scratch.Release();
        return false;
    }
    const int b = picture.BytesPerPixel();
    // Every pixel byte is written below; the padding is never read.
    if (!scratch.Create(part.width(), part.height(), b, DibImage::InitialBytes::Undefined))
        return false;
    CopyColourTable(picture, scratch);
    const std::size_t bytes = std::size_t(part.width()) * b;
    for (int r = part.top(); r <= part.bottom(); ++r) {
        std::uint8_t* row = scratch.Row(r - part.top());
        if (IsBlankedRow(r, interlace, field))
            std::memset(row, 0, bytes);
        else
            std::memcpy(row, picture.Row(r) + std::size_t(part.left()) * b, bytes);
    }
    return true;
}

bool ShownPictureFitsBmp(const DibImage& picture, int magnification)
{
    return picture.IsValid() && BmpFileFits(std::int64_t(magnification) * picture.Width(),
                                            std::int64_t(magnification) * picture.Height(), picture.BytesPerPixel());
}

bool MakeShownPicture(const DibImage& picture, bool interlace, int field, int magnification, DibImage& shown)
{
    shown.Release();
    const std::int64_t m = magnification;
    if (!picture.IsValid() || m < 1 || m * picture.Width() > std::numeric_limits<int>::max() ||
        m * picture.Height() > std::numeric_limits<int>::max())
        return false;
    const int w = picture.Width(), h = picture.Height(), b = picture.BytesPerPixel();
    // Refused here rather than by Create, which would also report it.
    if (m * w * b > DibImage::MaxPixelBytes / (m * h))
        return false;
    if (!shown.Create(int(m * w), int(m * h), b))
        return false;
    CopyColourTable(picture, shown);
    const std::size_t bytes = std::size_t(m) * w * b;
    for (int r = 0; r < h; ++r) {
        if (IsBlankedRow(r, interlace, field))  // stays as Create made it: zero
            continue;
        std::uint8_t* first = shown.Row(int(r * m));
        WidenRow(picture.Row(r), w, b, int(m), first);
        for (int i = 1; i < m; ++i)
            std::memcpy(shown.Row(int(r * m + i)), first, bytes);
    }
    return true;
}
