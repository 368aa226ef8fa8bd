#pragma once

#include <cstdint>

// The 14-byte file header and the 40-byte information header of a BMP file, field by field,
// with the one description of their layout that the reader, the writer and the test fixtures
// share.
struct BmpHeader {
    static constexpr std::uint16_t BitmapFileType = 0x4D42; // "BM"
    static constexpr int FileHeaderSize = 14;
    static constexpr int InfoHeaderSize = 40;
    static constexpr int Size = FileHeaderSize + InfoHeaderSize;
    static constexpr std::uint32_t Uncompressed = 0;
    static constexpr std::uint32_t RunLength8 = 1;

    // File header.
    std::uint16_t fileType = BitmapFileType;
    std::uint32_t fileSize = 0;
    std::uint32_t pixelOffset = 0; // absolute position of the pixel data
    // Information header.
    std::uint32_t headerSize = InfoHeaderSize;
    std::int32_t width = 0;
    std::int32_t height = 0; // rows bottom-up; negative means top-down
    std::uint16_t planes = 1;
    std::uint16_t bitsPerPixel = 0;
    std::uint32_t compression = Uncompressed;
    std::uint32_t imageSize = 0; // bytes of run-length data
    std::int32_t xPixelsPerMetre = 0;
    std::int32_t yPixelsPerMetre = 0;
    std::uint32_t coloursUsed = 0; // 0 means 256 for 8-bit pictures
    std::uint32_t coloursImportant = 0;

    void ParseFileHeader(const std::uint8_t (&bytes)[FileHeaderSize]);
    void ParseInfoHeader(const std::uint8_t (&bytes)[InfoHeaderSize]);
    void Store(std::uint8_t (&bytes)[Size]) const;
};
