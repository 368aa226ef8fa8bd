#pragma once

#include <cstdint>

class DibImage;
struct RgbQuad;

// One row of a picture as blue, green, red bytes, whatever its depth: an 8-bit picture through
// its colour table (`table`, 256 entries), a 32-bit one without its fourth byte.
void CopyRowAsBgr(const DibImage& picture, const RgbQuad* table, int y, std::uint8_t* out);
