// Reading each kind of file: the floors of reading its bytes and of copying them, our reader
// (the programs' OpenPictureFile for the kinds only the readers of the whole format take), and
// Qt's reader as a peer.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include <QImageReader>

#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "BenchPictures.h"
#include "BenchRegistry.h"
#include "formats/ImageFile.h"
#include "formats/PictureFile.h"
#include "picture/PixelMemory.h"

using namespace Bench;

namespace {

std::size_t RoundUpToPage(std::size_t bytes)
{
    return (bytes + 4095) / 4096 * 4096;
}

// The fair floor of reading a file: its bytes read with one read() into fresh memory of the
// kind a picture gets (page-aligned, huge pages from 2 MiB up), as a reader must.
void BM_FloorRead(benchmark::State& state, Kind kind, Size size)
{
    const std::string path = PicturePath(kind, size);
    const auto bytes = std::filesystem::file_size(path);
    for (auto _ : state) {
        PixelMemory memory;
        memory.Allocate(bytes, false);
        const int fd = ::open(path.c_str(), O_RDONLY);
        std::size_t done = 0;
        while (done < bytes) {
            const ssize_t got = ::read(fd, memory.Data() + done, bytes - done);
            if (got <= 0)
                break;
            done += std::size_t(got);
        }
        ::close(fd);
        benchmark::DoNotOptimize(memory.Data());
    }
    SetBytes(state, path);
}

// The copy alone: the same number of bytes between page-aligned blocks that are faulted in
// already.
void BM_FloorMemcpy(benchmark::State& state, Kind kind, Size size)
{
    const std::string path = PicturePath(kind, size);
    const std::size_t bytes = RoundUpToPage(std::filesystem::file_size(path));
    const std::unique_ptr<char, decltype(&std::free)> from(static_cast<char*>(std::aligned_alloc(4096, bytes)),
                                                           &std::free);
    const std::unique_ptr<char, decltype(&std::free)> to(static_cast<char*>(std::aligned_alloc(4096, bytes)),
                                                         &std::free);
    std::memset(from.get(), 1, bytes);
    std::memset(to.get(), 0, bytes);
    for (auto _ : state) {
        std::memcpy(to.get(), from.get(), bytes);
        benchmark::ClobberMemory();
    }
    SetBytes(state, path);
}

void BM_LoadImageFile(benchmark::State& state, Kind kind, Size size)
{
    const std::string path = PicturePath(kind, size);
    for (auto _ : state) {
        DibImage image;
        if (!LoadImageFile(path.c_str(), image))
            state.SkipWithError("not read");
        benchmark::DoNotOptimize(image.Bits());
    }
    SetBytes(state, path);
}

// The kinds the fast readers refuse, by the programs' path: ReadBmp or ReadPcx first, then the
// reader of the whole format.
void BM_OpenPictureFile(benchmark::State& state, Kind kind, Size size)
{
    const std::string path = PicturePath(kind, size);
    for (auto _ : state) {
        DibImage image;
        if (!OpenPictureFile(path.c_str(), image))
            state.SkipWithError("not read");
        benchmark::DoNotOptimize(image.Bits());
    }
    SetBytes(state, path);
}

void BM_QImageReader(benchmark::State& state, Kind kind, Size size)
{
    const std::string path = PicturePath(kind, size);
    for (auto _ : state) {
        QImageReader reader(QString::fromStdString(path));
        reader.setAllocationLimit(0);
        const QImage image = reader.read();
        if (image.isNull())
            state.SkipWithError("not read");
        benchmark::DoNotOptimize(image.constBits());
    }
    SetBytes(state, path);
}

} // namespace

void Bench::RegisterReadBenchmarks()
{
    for (const Size& size : Sizes) {
        for (const Kind& kind : Kinds) {
            const std::string tag =
                std::string(kind.name) + "/" + std::to_string(size.width) + "x" + std::to_string(size.height);
            benchmark::RegisterBenchmark(("FloorRead/" + tag).c_str(), BM_FloorRead, kind, size)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("FloorMemcpy/" + tag).c_str(), BM_FloorMemcpy, kind, size)
                ->Unit(benchmark::kMillisecond);
            if (kind.WholeFormat())
                benchmark::RegisterBenchmark(("OpenPictureFile/" + tag).c_str(), BM_OpenPictureFile, kind, size)
                    ->Unit(benchmark::kMillisecond);
            else
                benchmark::RegisterBenchmark(("LoadImageFile/" + tag).c_str(), BM_LoadImageFile, kind, size)
                    ->Unit(benchmark::kMillisecond);
            if (!kind.IsPcx())
                benchmark::RegisterBenchmark(("QImageReader/" + tag).c_str(), BM_QImageReader, kind, size)
                    ->Unit(benchmark::kMillisecond);
        }
    }
}
