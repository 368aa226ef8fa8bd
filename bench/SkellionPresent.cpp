// The cost of one presentation of the field flipper (copy of a field into the back buffer and
// a flip), without the pacing by the refresh rate (the driver may still wait for the blank), against the 16.7 ms of a 60 Hz refresh. Needs a
// display: bench/run-skellion-bench starts one under Xvfb.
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
    g_display->SetPacing(false);
    g_interlaced = true;
    RenderFields();
    return true;
}

void BM_PresentField(benchmark::State& state)
{
    for (auto _ : state) {
        PresentField(0);
        g_showEven = 1 - g_showEven;
    }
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
    ReleaseDisplay();
    SDL_Quit();
    return 0;
}
