#pragma once

#include <array>
#include <cstdint>

// The information header of a BMP file in any of its sizes, field by field in file order. Every
// size but OS/2 1.x's 12 bytes starts with the 40-byte header's fields; a shorter header leaves
// the fields it lacks zero. From 52 bytes (Windows) come the bit-field masks, from 56 alpha's,
// from 108 the colour space with its end points and gammas, from 124 the intent and the
// profile. OS/2 2.x headers (16 to 64 bytes) have other fields past the 40th byte; the masks read
// there mean nothing.
struct BmpInfoHeader {
    static constexpr int CoreSize = 12;
    static constexpr int LargestSize = 124;

    std::uint32_t headerSize = 0;
    std::int32_t width = 0;
    std::int32_t height = 0; // rows bottom-up; negative means top-down
    std::uint16_t planes = 0;
    std::uint16_t bitsPerPixel = 0;
    std::uint32_t compression = 0;
    std::uint32_t imageSize = 0; // bytes of coded data; may be 0 when uncompressed
    std::int32_t xPixelsPerMetre = 0;
    std::int32_t yPixelsPerMetre = 0;
    std::uint32_t coloursUsed = 0; // 0 means all that the depth can index
    std::uint32_t coloursImportant = 0;
    std::uint32_t redMask = 0;
    std::uint32_t greenMask = 0;
    std::uint32_t blueMask = 0;
    std::uint32_t alphaMask = 0;
    std::uint32_t colourSpaceType = 0;
    std::array<std::int32_t, 9> endpoints{}; // red, green, blue as CIE XYZ in 2.30 fixed point
    std::uint32_t gammaRed = 0;
    std::uint32_t gammaGreen = 0;
    std::uint32_t gammaBlue = 0;
    std::uint32_t intent = 0;
    std::uint32_t profileData = 0; // from the start of this header
    std::uint32_t profileSize = 0;

    // The header's bytes, zero past its own size.
    void Parse(const std::uint8_t (&bytes)[LargestSize]);
    // OS/2 1.x: the size, then 16-bit width, height, planes and depth.
    void ParseCore(const std::uint8_t (&bytes)[CoreSize]);
    void Store(std::uint8_t (&bytes)[LargestSize]) const;
};
