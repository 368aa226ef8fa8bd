// The decimation engine for every channel: as the view runs it, into a fresh picture as the
// export does, against its compute limit and its memory floor; and the loss measured after it.
#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchPictures.h"
#include "BenchRegistry.h"
#include "DecimationBand.h"
#include "DecimationEngine.h"
#include "PictureLoss.h"
#include "TessalyCommands.h"

using namespace Bench;

namespace {

// The engine as the view runs it on every command: into the memory of the last result.
void BM_Engine(benchmark::State& state)
{
    const int channel = int(state.range(0)), factor = int(state.range(1));
    const DibImage& source = Source(3);
    DibImage out, spare;
    for (auto _ : state) {
        spare.Swap(out);
        DecimateImageReusing(source, channel, factor, out, spare);
        benchmark::DoNotOptimize(out.Bits());
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * 4096 * 4096);
    state.SetLabel(std::string(Channels[channel].name) + " x" + std::to_string(factor));
}

// The engine into a fresh picture, as the export runs it once.
void BM_EngineFresh(benchmark::State& state)
{
    const DibImage& source = Source(3);
    for (auto _ : state) {
        DibImage out;
        DecimateImage(source, int(state.range(0)), int(state.range(1)), out);
        benchmark::DoNotOptimize(out.Bits());
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * 4096 * 4096);
}

// The engine's compute limit at factor 2: its own band rows run over the same number of
// pixels, but on two rows of 1024 pixels that stay in the first-level cache, so that only the
// arithmetic, the unpacking and the packing count.
void BM_EngineKernel(benchmark::State& state)
{
    constexpr int Width = 1024;
    const DibImage& source = Source(3);
    DecimationBand band;
    if (!band.Make(int(state.range(0)), 2, Width, 3, nullptr))
        state.SkipWithError("not a colour-difference channel");
    std::vector<std::uint8_t> out(2 * Width * 3);
    for (auto _ : state) {
        for (int pass = 0; pass < 4096 / Width * 4096 / 2; ++pass) {
            band.TopRow(source.Row(0), out.data());
            band.OtherRow(source.Row(1), out.data() + Width * 3);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * 4096 * 4096);
}

// The loss in numbers, measured once after an engine run: one pass over both pictures.
void BM_MeasureLoss(benchmark::State& state)
{
    const DibImage& source = Source(3);
    DibImage processed;
    DecimateImage(source, 1, 3, processed);
    for (auto _ : state)
        benchmark::DoNotOptimize(MeasureLoss(source, processed).all);
    state.SetItemsProcessed(std::int64_t(state.iterations()) * 4096 * 4096);
}

// The engine's memory floor: 3 bytes read and 3 written per pixel, into a picture that exists
// already, as the engine's runs in a view have it.
void BM_EngineFloor(benchmark::State& state)
{
    const DibImage& source = Source(3);
    DibImage out;
    out.Create(4096, 4096, 3, DibImage::InitialBytes::Undefined);
    for (auto _ : state) {
        for (int y = 0; y < 4096; ++y)
            std::memcpy(out.Row(y), source.Row(y), 4096 * 3);
        benchmark::DoNotOptimize(out.Bits());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * 4096 * 4096);
}

void EngineArguments(benchmark::internal::Benchmark* b)
{
    for (int channel = 0; channel < ChannelCount; ++channel)
        for (int factor : {2, 8, 1024})
            b->Args({channel, factor});
    b->Args({1, 3}); // U at the view's first factor: what the channel command computes
}

} // namespace

void Bench::RegisterEngineBenchmarks()
{
    benchmark::RegisterBenchmark("Engine", BM_Engine)->Apply(EngineArguments)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("EngineFresh", BM_EngineFresh)->Args({0, 2})->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("EngineKernel", BM_EngineKernel)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("EngineFloor", BM_EngineFloor)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("MeasureLoss", BM_MeasureLoss)->Unit(benchmark::kMillisecond);
}
