// Writing the 24-bit 4096 x 4096 picture as a file, against the floor of the same bytes in one
// write to a temporary file, synced and renamed, as the writer does; and the whole headless
// export in-process.
#include <cstdio>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "BenchPictures.h"
#include "BenchRegistry.h"
#include "DecimationEngine.h"
#include "formats/BmpWriter.h"
#include "formats/ImageFile.h"

using namespace Bench;

namespace {

void BM_WriteBmp(benchmark::State& state)
{
    const DibImage& picture = Source(3);
    for (auto _ : state) {
        if (!WriteBmp(picture, OutputPath().c_str()))
            state.SkipWithError("not written");
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(std::filesystem::file_size(OutputPath())));
}

void BM_FloorWrite(benchmark::State& state)
{
    const std::vector<std::uint8_t> bytes = EncodeBmp(Source(3));
    const std::string temporary = OutputPath() + ".tmp";
    for (auto _ : state) {
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (put <= 0)
                break;
            done += std::size_t(put);
        }
        ::fsync(fd);
        ::close(fd);
        ::rename(temporary.c_str(), OutputPath().c_str());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}

// What the headless export does, in-process: read the 24-bit 4096 x 4096 file, Y at factor 2,
// write the result.
void BM_Export(benchmark::State& state)
{
    const std::string path = PicturePath(Bmp24, Sizes[0]);
    for (auto _ : state) {
        DibImage picture, processed;
        LoadImageFile(path.c_str(), picture);
        DecimateImage(picture, 0, 2, processed);
        if (!WriteBmp(processed, OutputPath().c_str()))
            state.SkipWithError("not written");
    }
}

} // namespace

void Bench::RegisterWriteBenchmarks()
{
    benchmark::RegisterBenchmark("WriteBmp", BM_WriteBmp)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FloorWrite", BM_FloorWrite)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Export", BM_Export)->Unit(benchmark::kMillisecond);
}
