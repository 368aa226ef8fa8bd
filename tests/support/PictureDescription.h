#pragma once

#include <string>

// What the programs make of a picture file, as one line: its size, its depth and a hash of the
// colours shown (FNV-1a over the blue, green and red of every pixel, top row first, through the
// colour table of an 8-bit picture), such as "23x17 8-bit 9c3e5a0f12d4b7e1", or "refused: " and
// the reason.
std::string DescribePictureFile(const std::string& path);
