/*
 * Makes the benchmarks' pictures and names the files they go to. WritePictures goes through sizes
 * and kinds; each file gets a newly filled picture, which is coded in memory and then written
 * under Folder. Source hands out the same fill without a file, one picture per pixel depth, kept
 * until the program ends. Folder settles its path at the first call, and the other paths build on
 * it.
 */
#include "BenchPictures.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include <unistd.h>

#include "BenchBmpCodings.h"
#include "formats/BmpWriter.h"
#include "FileContents.h"
#include "PcxWriter.h"

namespace Bench {

namespace {

// A photo-like picture: smooth gradients with a little noise and some flat areas, so that
// run-length coding is neither trivial nor useless.
void Fill(DibImage& image)
{
    // A fixed seed makes the same picture in every run, so timings compare.
    std::uint32_t seed = 1;
    const int w = image.Width(), h = image.Height(), d = image.BytesPerPixel();
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = image.Row(y);
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            // Squares of 64 pixels, flat along every third diagonal; elsewhere the seed's top two
            // bits add noise of 0 to 3.
            const bool flat = ((x / 64) + (y / 64)) % 3 == 0;
            const int noise = flat ? 0 : int(seed >> 30);
            for (int c = 0; c < d; ++c)
                row[x * d + c] = std::uint8_t(flat ? 40 * (c + 1) : ((x * (c + 1) + y * (3 - c)) / 16 + noise) & 0xFF);
        }
    }
    RgbQuad table[256];
    for (int i = 0; i < 256; ++i)
        table[i] = RgbQuad{std::uint8_t(i), std::uint8_t((i * 7) & 0xFF), std::uint8_t(255 - i), 0};
    image.SetColourTable(0, 256, table);
}

// The fill's 8-bit indices cut to their low 4 bits, which keeps its noise and flat areas (and so
// RLE8's mix of runs and literals), over 16 colours of the table.
void CutToSixteenColours(DibImage& image)
{
    for (int y = 0; y < image.Height(); ++y) {
        std::uint8_t* row = image.Row(y);
        for (int x = 0; x < image.Width(); ++x)
            row[x] &= 0x0F;
    }
    RgbQuad table[16];
    // Entry i equals entry 17 * i of Fill's table, so the 16 colours span its whole range.
    for (int i = 0; i < 16; ++i)
        table[i] = RgbQuad{std::uint8_t(17 * i), std::uint8_t((17 * 7 * i) & 0xFF), std::uint8_t(255 - 17 * i), 0};
    image.SetColourTable(0, 16, table);
}

std::vector<std::uint8_t> Encode(const Kind& kind, DibImage& image)
{
    switch (kind.coding) {
    case Coding::Bmp:
        return EncodeBmp(image, BmpCoding::Uncompressed);
    case Coding::Rle8:
        return EncodeBmp(image, BmpCoding::RunLength8);
    case Coding::Pcx:
        return EncodePcx(image);
    case Coding::Bmp4:
    case Coding::Rle4:
        // This changes the caller's picture, which WritePicture does not use again after coding.
        CutToSixteenColours(image);
        return EncodeBmp4(image, kind.coding == Coding::Rle4);
    case Coding::Bmp565:
        return EncodeBmp565(image);
    case Coding::Pcx24:
        return EncodeRgbPcx(image);
    }
    // An empty result is what WritePicture reports as "not coded".
    return {};
}

bool WritePicture(const Kind& kind, const Size& size, std::string& failure)
{
    DibImage image;
    if (!image.Create(size.width, size.height, kind.bytesPerPixel)) {
        failure = PicturePath(kind, size) + ": no memory for the picture";
        return false;
    }
    Fill(image);
    const std::vector<std::uint8_t> bytes = Encode(kind, image);
    if (bytes.empty()) {
        failure = PicturePath(kind, size) + ": not coded";
        return false;
    }
    return WriteFileBytes(PicturePath(kind, size), bytes, failure);
}

} // namespace

bool KeepPictures()
{
    return std::getenv("TVPICTURES_BENCH_DIR") != nullptr;
}

std::filesystem::path Folder()
{
    // Runs once, so a later change of the variable has no effect. The process id keeps runs at the
    // same time apart.
    static const std::filesystem::path folder = [] {
        const char* kept = std::getenv("TVPICTURES_BENCH_DIR");
        auto path = kept ? std::filesystem::path(kept)
                         : std::filesystem::temp_directory_path() / ("tvpictures-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

std::string PicturePath(const Kind& kind, const Size& size)
{
    return (Folder() / (std::string(kind.name) + "-" + std::to_string(size.width) + "x" + std::to_string(size.height) +
                        (kind.IsPcx() ? ".pcx" : ".bmp")))
        .string();
}

bool WritePictures(std::string& failure)
{
    // Stops at the first failure; files written before it stay.
    for (const Size& size : Sizes) {
        for (const Kind& kind : Kinds)
            if (!WritePicture(kind, size, failure))
                return false;
    }
    return WritePicture(Bmp24, SmallSquare, failure);
}

const DibImage& Source(int bytesPerPixel)
{
    static std::map<int, std::unique_ptr<DibImage>> sources;
    // The map holds pointers, so a returned reference stays valid when another depth is added.
    auto& source = sources[bytesPerPixel];
    if (!source) {
        source = std::make_unique<DibImage>();
        source->Create(4096, 4096, bytesPerPixel);
        Fill(*source);
    }
    return *source;
}

std::string OutputPath()
{
    return (Folder() / "written.bmp").string();
}

void SetBytes(benchmark::State& state, const std::string& path)
{
    // Call it after the timing loop, when the iteration count is complete, and while the file
    // still exists. The product needs 64 bits: 43 passes over 48 MiB exceed 31.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(std::filesystem::file_size(path)));
}

} // namespace Bench
