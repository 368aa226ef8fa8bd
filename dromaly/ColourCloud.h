#pragma once

#include <cstdint>
#include <vector>

class DibImage;

// One occupied cell of a colour histogram: its pixels' mean colour (0 to 1, which is also its
// place in the cube) and how many pixels fell in it.
struct CloudPoint {
    float red;
    float green;
    float blue;
    std::uint64_t count;
};

// A picture's colours counted in 64 × 64 × 64 cells of the RGB cube (the top six bits of each
// component), each cell keeping its count and the sums of its pixels' components so that its
// point can sit at their mean rather than at the cell's corner.
class ColourCloud {
public:
    static constexpr int CellsPerSide = 64;
    static constexpr int CellCount = CellsPerSide * CellsPerSide * CellsPerSide;
    // Pixels counted into the narrow cells before they are folded into the totals: as many as
    // keep a sum of components within 32 bits.
    static constexpr std::int64_t PixelsPerFold = 0xFFFFFFFFu / 255;

    ColourCloud();

    // Counts every pixel of a picture of 1, 3 or 4 bytes per pixel (1 through its colour table);
    // an empty picture adds nothing.
    void Add(const DibImage& picture);

    // The occupied cells in cell order (red slowest, blue fastest).
    std::vector<CloudPoint> Points() const;

    // The cell of a colour given as bytes.
    static int CellOf(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
    {
        return (red >> 2) << 12 | (green >> 2) << 6 | blue >> 2;
    }

private:
    template <typename Number>
    struct Cell {
        Number count;
        Number red;
        Number green;
        Number blue;
    };
    // Counting goes into 16-byte cells, half the memory the totals take (a 4 MiB table is
    // what a picture of scattered colours misses the cache on); they are folded into the
    // totals before the sums can pass 32 bits.
    using NarrowCell = Cell<std::uint32_t>;

    void AddTrueColour(const DibImage& picture);
    void AddIndexed(const DibImage& picture);
    void Fold(std::vector<NarrowCell>& counted);

    std::vector<Cell<std::uint64_t>> m_cells;
};
