#pragma once

// The pictures the benchmarks read, process and paint: camera-sized, made here at start and
// read from the page cache.
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "picture/DibImage.h"

namespace Bench {

struct Kind {
    const char* name;
    int bytesPerPixel;
    bool rle;
    bool pcx;
};

inline constexpr Kind Kinds[] = {{"bmp8", 1, false, false},
                                 {"rle8", 1, true, false},
                                 {"bmp24", 3, false, false},
                                 {"bmp32", 4, false, false},
                                 {"pcx", 1, false, true}};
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
