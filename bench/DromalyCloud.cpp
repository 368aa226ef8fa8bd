// Dromaly's colour cloud: the histogram of a 4096 x 4096 picture as the program makes it once at
// start, and one frame of the 450 x 450 window with and without the cloud, drawn and swapped
// and waited for (glFinish), under whatever GL the display gives (Mesa's software renderer on
// Xvfb); then the interval between frames as the turning cube has them. Three pictures: the
// synthetic scene (smooth regions, some 2,000 cells), the same with a grain of sigma 3 levels as
// a photograph has (some 11,000 cells), and noise (every cell of the cube occupied, the worst
// case). Needs a display: bench/run-dromaly-bench starts one under Xvfb.
#include <benchmark/benchmark.h>

#include <GL/freeglut.h>

#include "Animation.h"
#include "CloudPictures.h"
#include "CloudScene.h"
#include "ColourCloud.h"
#include "CubeScene.h"
#include "picture/DibImage.h"
#include "ViewState.h"

namespace {

constexpr int WindowSide = 450;

DibImage scene;
DibImage grainy;
DibImage noise;

void BM_Histogram(benchmark::State& state, const DibImage* picture)
{
    std::size_t cells = 0;
    for (auto _ : state) {
        ColourCloud cloud;
        cloud.Add(*picture);
        cells = cloud.Points().size();
        benchmark::DoNotOptimize(cells);
    }
    state.counters["cells"] = double(cells);
}

bool OpenWindow()
{
    glutInitDisplayString("double rgba depth>=16 red>=8 green>=8 blue>=8");
    glutInitWindowSize(WindowSide, WindowSide);
    if (glutCreateWindow("Press 'F' to toggle full screen.") <= 0)
        return false;
    glutDisplayFunc(Display);
    for (int i = 0; i < 10; ++i)
        glutMainLoopEvent();
    swapBuffers = glutSwapBuffers;
    Reshape(WindowSide, WindowSide);
    return true;
}

// The scene as Dromaly starts with the picture's cloud (none without one): see-through, at
// the window's size. The number of points it draws.
double StartScene(const DibImage* picture)
{
    ColourCloud cloud;
    if (picture)
        cloud.Add(*picture);
    SetCloudPoints(cloud.Points());
    view = ViewState{};
    view.windowWidth = float(WindowSide);
    view.seeThrough = true;
    return double(cloud.Points().size());
}

// The frame as the idle handler draws it while the cube turns, see-through as a picture starts.
void BM_Frame(benchmark::State& state, const DibImage* picture)
{
    const double points = StartScene(picture);
    for (auto _ : state) {
        view.angleX += 0.7f;
        view.angleY += 0.07f;
        Display();
        glFinish();
    }
    state.counters["points"] = points;
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    SetCloudPoints({});
}

// The interval between frames while the cube turns: what Idle does each time it is called,
// the program's pause after the drawing included.
void BM_TurningFrame(benchmark::State& state, const DibImage* picture)
{
    StartScene(picture);
    view.paused = false;
    for (auto _ : state) {
        Idle();
        glFinish();
    }
    SetCloudPoints({});
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (!MakeCloudPictures(argc, argv, scene, grainy, noise))
        return 1;
    glutInit(&argc, argv);
    if (!OpenWindow())
        return 1;
    benchmark::RegisterBenchmark("DromalyHistogram4096/scene", BM_Histogram, &scene)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("DromalyHistogram4096/grainy-scene", BM_Histogram, &grainy)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("DromalyHistogram4096/noise", BM_Histogram, &noise)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("DromalyFrame/no-cloud", BM_Frame, nullptr)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("DromalyFrame/scene-cloud", BM_Frame, &scene)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("DromalyFrame/grainy-scene-cloud", BM_Frame, &grainy)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("DromalyFrame/noise-cloud", BM_Frame, &noise)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("DromalyTurningFrame/no-cloud", BM_TurningFrame, nullptr)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("DromalyTurningFrame/grainy-scene-cloud", BM_TurningFrame, &grainy)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("DromalyTurningFrame/noise-cloud", BM_TurningFrame, &noise)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
