#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "picture/DibImage.h"

// A picture that is made a row at a time while its file is written, for pictures too large to
// hold whole (a magnified view of a large picture): its size and depth, its colour table when
// it has 8 bits, and what makes each row.
struct PictureRowSource {
    int width = 0;
    int height = 0;
    int bytesPerPixel = 0;
    std::array<RgbQuad, DibImage::ColourTableSize> colourTable{};
    // Fills the first width × bytesPerPixel bytes at `row` with the pixels of row y, 0 being the
    // top row. The rows are asked for in the file's order, each once: bottom-up for a BMP,
    // top-down for a PNG.
    std::function<void(int y, std::uint8_t* row)> makeRow;
};
