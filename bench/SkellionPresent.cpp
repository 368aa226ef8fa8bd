// The field flipper's presentation on a real display: the fields alternating at one blank
// each, as the program runs them (with the timing report the program prints on exit: fields,
// refresh rate, late flips), and the bare cost of one presentation (copy of a field into the
// back buffer and a flip, without the pacing by the refresh rate; the driver may still wait for
// the blank) against the 16.7 ms of a 60 Hz refresh. Needs a display: bench/run-skellion-bench
// starts one under Xvfb.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <SDL.h>

#include "DisplayDevice.h"
#include "DisplaySetup.h"
#include "Fields.h"
#include "Skellion.h"

namespace {

bool SetUp()
{
    Window window;
    g_image.Create(800, 600, 3);
    if (InitDisplay(window) != 0)
        return false;
    g_interlaced = true;
    RenderFields();
    return true;
}

void BM_FieldAlternation(benchmark::State& state)
{
    g_holdField = false;
    g_blanksPerField = 1;
    for (auto _ : state)
        PresentField(g_blanksPerField);
    g_holdField = true;
    const PresentationTiming& timing = g_display->Timing();
    state.counters["fields"] = timing.Fields();
    state.counters["Hz"] = timing.RefreshRate();
    state.counters["late"] = timing.LateFields();
}
BENCHMARK(BM_FieldAlternation)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

void BM_PresentField(benchmark::State& state)
{
    g_display->SetPacing(false);
    for (auto _ : state) {
        PresentField(0);
        g_showEven = 1 - g_showEven;
    }
    g_display->SetPacing(true);
}
BENCHMARK(BM_PresentField)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderFields(benchmark::State& state)
{
    for (auto _ : state)
        RenderFields();
}
BENCHMARK(BM_RenderFields)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    SDL_Init(SDL_INIT_EVENTS);
    benchmark::Initialize(&argc, argv);
    if (!SetUp())
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    ReleaseDisplay(); // prints the timing report of the alternation
    SDL_Quit();
    return 0;
}
