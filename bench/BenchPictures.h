#pragma once

// The pictures the benchmarks read, process and paint: camera-sized, made here at start and
// read from the page cache.
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "picture/DibImage.h"

namespace Bench {

// How a kind's file is coded. The last four are the kinds that only the readers of the whole
// format (ReadAnyBmp, ReadAnyPcx) take.
enum class Coding { Bmp, Rle8, Pcx, Bmp4, Bmp565, Rle4, Pcx24 };

struct Kind {
    const char* name;
    int bytesPerPixel; // of the picture the file is made from
    Coding coding;
    bool IsPcx() const { return coding == Coding::Pcx || coding == Coding::Pcx24; }
    // Timed through OpenPictureFile, the programs' way in, as LoadImageFile takes none of them.
    bool WholeFormat() const { return coding >= Coding::Bmp4; }
};

inline constexpr Kind Kinds[] = {{"bmp8", 1, Coding::Bmp},     {"rle8", 1, Coding::Rle8}, {"bmp24", 3, Coding::Bmp},
                                 {"bmp32", 4, Coding::Bmp},    {"pcx", 1, Coding::Pcx},   {"bmp4", 1, Coding::Bmp4},
                                 {"bmp16", 3, Coding::Bmp565}, {"rle4", 1, Coding::Rle4}, {"pcx24", 3, Coding::Pcx24}};
inline constexpr const Kind& Bmp24 = Kinds[2];

struct Size {
    int width, height;
};
inline constexpr Size Sizes[] = {{4096, 4096}, {1920, 1080}};

// Plexwick's paint is also timed on a smaller picture, in the same window.
inline constexpr Size SmallSquare{1024, 1024};

// Where the pictures are written: TVPICTURES_BENCH_DIR keeps them for the peers' timings,
// otherwise a temporary folder that goes at the end.
bool KeepPictures();
std::filesystem::path Folder();

std::string PicturePath(const Kind& kind, const Size& size);
// Every kind at every size, and the 24-bit small square; false, with the file and the reason in
// `failure`, when one cannot be written.
bool WritePictures(std::string& failure);

// A 4096 x 4096 picture of the same fill, in memory, made at its first use.
const DibImage& Source(int bytesPerPixel);

// Where the writers' benchmarks write.
std::string OutputPath();

// The file's bytes once per iteration, for the rate in the table.
void SetBytes(benchmark::State& state, const std::string& path);

} // namespace Bench
