#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/BmpHeader.h"
#include "picture/DibImage.h"

using Bytes = std::vector<std::uint8_t>;

// A BMP file described field by field; Encode() lays it out byte for byte, so a test can
// break exactly one field.
struct BmpFixture {
    std::uint16_t fileType = BmpHeader::BitmapFileType;
    std::uint32_t headerSize = 40;
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::uint16_t planes = 1;
    std::uint16_t bitsPerPixel = 24;
    std::uint32_t compression = 0;
    std::uint32_t coloursUsed = 0;
    std::vector<RgbQuad> colourTable;         // written right after the header
    std::uint32_t gap = 0;                    // bytes between the colour table and the pixels
    std::optional<std::uint32_t> pixelOffset; // default: where the pixels are written
    std::optional<std::uint32_t> imageSize;   // default: the size of pixels
    Bytes pixels;                             // as stored in the file

    Bytes Encode() const;
};

// A PCX file described field by field.
struct PcxFixture {
    std::int16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    std::uint8_t bitsPerPixel = 8;
    std::uint8_t planes = 1;
    std::int16_t bytesPerLine = 1;
    Bytes data;                              // coded scan lines
    std::optional<std::uint8_t> marker = 12; // none: no palette at all
    std::array<std::uint8_t, 768> palette{};

    Bytes Encode() const;
};

// Uncompressed BMP rows, bottom row first, each padded to 4 bytes, from rows given top first.
Bytes BmpRows(const std::vector<Bytes>& topFirst);

// A grey colour table of count entries, entry i = (i, i, i).
std::vector<RgbQuad> GreyTable(int count);

// Writes the bytes to a fresh file in the test's temporary folder and returns its path.
std::string WriteTempFile(const std::string& name, const Bytes& bytes);

// A device node that a writer under test may wrongly replace without harm to the machine. Root
// could rename over /dev/null itself, so root gets a null device of its own made as `name` in
// the test's temporary folder; anyone else gets /dev/null, which only root can replace. Empty
// when root cannot make a device node here.
std::string SpareDevice(const std::string& name);
