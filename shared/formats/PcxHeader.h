#pragma once

#include <array>
#include <cstdint>

// The 128-byte header of a PCX file, field by field, with the one description of its layout
// that the reader, the sample writer and the test fixtures share.
struct PcxHeader {
    static constexpr int Size = 128;
    static constexpr std::uint8_t ZSoft = 10;
    static constexpr std::uint8_t RunLengthEncoding = 1;
    // The 256-colour palette at the end of the file: a marker byte, then red, green, blue.
    static constexpr std::uint8_t PaletteMarker = 12;
    static constexpr int PaletteEntries = 256;
    static constexpr int PaletteSize = 3 * PaletteEntries;
    // A byte with both top bits set is a run code; the low six bits are the count.
    static constexpr std::uint8_t RunFlag = 0xC0;
    static constexpr int MaxRun = 0x3F;

    std::uint8_t manufacturer = ZSoft; // not checked by the reader
    std::uint8_t version = 5;
    std::uint8_t encoding = RunLengthEncoding; // the data is always decoded as run-length coded
    std::uint8_t bitsPerPixel = 8;             // per plane
    std::int16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    std::int16_t horizontalDpi = 0, verticalDpi = 0;
    std::array<std::uint8_t, 48> egaPalette{};
    std::uint8_t planes = 1;
    std::int16_t bytesPerLine = 0; // length of one decoded scan line
    std::uint16_t paletteKind = 0;
    std::uint16_t screenWidth = 0, screenHeight = 0;

    // From the sign-extended bounds, so a header can describe no picture at all.
    int Width() const { return int(xMax) - int(xMin) + 1; }
    int Height() const { return int(yMax) - int(yMin) + 1; }

    void Parse(const std::uint8_t (&bytes)[Size]);
    void Store(std::uint8_t (&bytes)[Size]) const;
};
