/*
 * Reduces pictures to one point per occupied cell of a colour histogram. Add picks a counting
 * route by pixel size; both routes end in the 64-bit totals of m_cells, which Points reads without
 * changing them. The totals are not cleared between calls, so a second picture adds to the first.
 */
#include "ColourCloud.h"

#include <algorithm>
#include <array>

#include "picture/DibImage.h"

namespace {

// Pixels in blue, green, red order, Step bytes apart.
template <int Step, typename Cell>
void CountPixels(const std::uint8_t* pixel, std::int64_t count, Cell* cells)
{
    for (std::int64_t i = 0; i < count; ++i, pixel += Step) {
        // White falls in cell 63 << 12 | 63 << 6 | 63 = 262143, the last one, so a byte colour
        // cannot index past CellCount.
        Cell& cell = cells[ColourCloud::CellOf(pixel[2], pixel[1], pixel[0])];
        ++cell.count;
        cell.red += pixel[2];
        cell.green += pixel[1];
        cell.blue += pixel[0];
    }
}

} // namespace

ColourCloud::ColourCloud() : m_cells(CellCount, Cell<std::uint64_t>{0, 0, 0, 0}) {}

void ColourCloud::Add(const DibImage& picture)
{
    if (!picture.IsValid())
        return;
    if (picture.BytesPerPixel() == 1)
        AddIndexed(picture);
    else
        AddTrueColour(picture);
}

// Zeroes each narrow cell as it is added, so the table can be reused at once and folding it twice
// adds nothing.
void ColourCloud::Fold(std::vector<NarrowCell>& counted)
{
    for (std::size_t i = 0; i < counted.size(); ++i) {
        NarrowCell& from = counted[i];
        Cell<std::uint64_t>& to = m_cells[i];
        to.count += from.count;
        to.red += from.red;
        to.green += from.green;
        to.blue += from.blue;
        from = NarrowCell{0, 0, 0, 0};
    }
}

void ColourCloud::AddTrueColour(const DibImage& picture)
{
    const int step = picture.BytesPerPixel();
    const auto count = step == 4 ? CountPixels<4, NarrowCell> : CountPixels<3, NarrowCell>;
    std::vector<NarrowCell> counted(CellCount, NarrowCell{0, 0, 0, 0});
    // 0xFFFFFFFF / 255 is 16843009. Even if that many white pixels share one cell, each sum
    // reaches exactly 4294967295 and still fits.
    std::int64_t room = PixelsPerFold;
    for (int y = 0; y < picture.Height(); ++y) {
        const std::uint8_t* pixel = picture.Row(y);
        std::int64_t left = picture.Width();
        while (left > 0) {
            // The room carries over from row to row, so a row is split wherever it runs out.
            const std::int64_t run = std::min(left, room);
            count(pixel, run, counted.data());
            pixel += run * step;
            left -= run;
            room -= run;
            if (room == 0) {
                Fold(counted);
                room = PixelsPerFold;
            }
        }
    }
    // The pixels counted since the last full fold are still only in the narrow cells.
    Fold(counted);
}

// An indexed picture has at most 256 colours: count the indices, then add each entry once.
void ColourCloud::AddIndexed(const DibImage& picture)
{
    std::array<std::uint64_t, 256> uses{};
    for (int y = 0; y < picture.Height(); ++y) {
        const std::uint8_t* row = picture.Row(y);
        for (int x = 0; x < picture.Width(); ++x)
            ++uses[row[x]];
    }
    // Zeroed first, so an entry the call does not fill counts as black.
    std::array<RgbQuad, 256> table{};
    picture.GetColourTable(0, 256, table.data());
    for (std::size_t index = 0; index < uses.size(); ++index) {
        if (uses[index] == 0)
            continue;
        const RgbQuad& entry = table[index];
        // Several entries may share a cell, hence the adding.
        Cell<std::uint64_t>& cell = m_cells[CellOf(entry.red, entry.green, entry.blue)];
        cell.count += uses[index];
        cell.red += uses[index] * entry.red;
        cell.green += uses[index] * entry.green;
        cell.blue += uses[index] * entry.blue;
    }
}

std::vector<CloudPoint> ColourCloud::Points() const
{
    std::vector<CloudPoint> points;
    for (const Cell<std::uint64_t>& cell : m_cells) {
        if (cell.count == 0)
            continue;
        // Takes the mean and brings it to 0 to 1 in one factor: two pixels with reds 100 and 200
        // give 300 / 510, about 0.59.
        const double scale = 1.0 / (255.0 * double(cell.count));
        points.push_back({float(double(cell.red) * scale), float(double(cell.green) * scale),
                          float(double(cell.blue) * scale), cell.count});
    }
    return points;
}
