/*
 * Produces a picture with the rows of one field blanked, in two forms: MakeFieldPicture() copies
 * one part at its own size into a scratch image, and ShownPictureRows() supplies the whole picture
 * magnified, row by row, without ever holding it all in memory. Both leave the choice of rows to
 * IsBlankedRow(), so they blank the same ones. ShownPictureFits() checks beforehand whether the
 * magnified size suits the file named.
 */
#include "FieldPicture.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "files/FileStatus.h"
#include "formats/PictureWriter.h"
#include "picture/DibImage.h"

namespace {

void CopyColourTable(const DibImage& from, DibImage& to)
{
    if (from.BytesPerPixel() != 1)
        return;
    std::array<RgbQuad, DibImage::ColourTableSize> table;
    from.GetColourTable(0, DibImage::ColourTableSize, table.data());
    to.SetColourTable(0, DibImage::ColourTableSize, table.data());
}

// One row's pixels, each repeated m times.
void WidenRow(const std::uint8_t* from, int width, int bytesPerPixel, int m, std::uint8_t* to)
{
    // With m 3, the pixels A B become A A A B B B, so the target must hold width * m *
    // bytesPerPixel bytes.
    for (int x = 0; x < width; ++x, from += bytesPerPixel) {
        for (int i = 0; i < m; ++i, to += bytesPerPixel)
            std::memcpy(to, from, bytesPerPixel);
    }
}

} // namespace

bool MakeFieldPicture(const DibImage& picture, bool interlace, int field, const QRect& part, DibImage& scratch)
{
    if (!picture.IsValid() || part.isEmpty() || !QRect(0, 0, picture.Width(), picture.Height()).contains(part)) {
        // Released so that a part from an earlier call cannot be taken for this one. The part must
        // lie wholly inside the picture; it is not trimmed to fit.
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
        // The test takes the picture's row number r, not the scratch row. Otherwise a part
        // starting one row lower would blank the wrong rows.
        if (IsBlankedRow(r, interlace, field))
            std::memset(row, 0, bytes);
        else
            std::memcpy(row, picture.Row(r) + std::size_t(part.left()) * b, bytes);
    }
    return true;
}

bool ShownPictureFits(const DibImage& picture, int magnification, const char* fileName, FileStatus* status)
{
    if (!picture.IsValid())
        return Fail(status, FileFault::EmptyPicture);
    // Widened before multiplying, so a huge size reaches the check intact instead of overflowing
    // an int.
    return PictureFileFits(fileName, std::int64_t(magnification) * picture.Width(),
                           std::int64_t(magnification) * picture.Height(), picture.BytesPerPixel(), status);
}

PictureRowSource ShownPictureRows(const DibImage& picture, bool interlace, int field, int magnification)
{
    const int w = picture.Width(), b = picture.BytesPerPixel(), m = magnification;
    PictureRowSource rows;
    rows.width = m * w;
    rows.height = m * picture.Height();
    rows.bytesPerPixel = b;
    if (b == 1)
        picture.GetColourTable(0, DibImage::ColourTableSize, rows.colourTable.data());
    // The rows come bottom-up, m in a row from each picture row: that row is widened once and
    // copied for the others.
    struct Widened {
        std::vector<std::uint8_t> pixels;
        // No picture row is -1, so the first row asked for is always widened.
        int row = -1;
    };
    // The picture is captured by reference and must outlive the returned source. Copies of the
    // source share one Widened through the pointer, so they must not make rows at the same time.
    rows.makeRow = [&picture, interlace, field, w, b, m, widened = std::make_shared<Widened>()](int y,
                                                                                                std::uint8_t* to) {
        // With m 3, the rows 0 to 2 come from picture row 0 and 3 to 5 from row 1.
        const int r = y / m;
        const std::size_t bytes = std::size_t(m) * std::size_t(w) * std::size_t(b);
        if (IsBlankedRow(r, interlace, field)) {
            std::memset(to, 0, bytes);
            return;
        }
        // Rows may be asked for in any order; going back to another picture row only costs
        // widening it again.
        if (widened->row != r) {
            widened->pixels.resize(bytes);
            WidenRow(picture.Row(r), w, b, m, widened->pixels.data());
            widened->row = r;
        }
        std::memcpy(to, widened->pixels.data(), bytes);
    };
    return rows;
}
