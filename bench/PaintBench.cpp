// The paints of the views into a window's image: Tessaly's plain, difference and split, the
// channel command that recomputes the processed picture, Plexwick's interlaced field and
// Vorlamp's waveform; each against a copy of the window's bytes.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include <QPainter>

#include <benchmark/benchmark.h>

#include "BenchPictures.h"
#include "BenchRegistry.h"
#include "DecimationEngine.h"
#include "FieldPicture.h"
#include "picture/DeviceContext.h"
#include "PictureDifference.h"
#include "PlexwickCommands.h"
#include "PlexwickDoc.h"
#include "PlexwickView.h"
#include "TessalyCommands.h"
#include "TessalyDoc.h"
#include "TessalyView.h"
#include "WaveformPicture.h"

using namespace Bench;

namespace {

// A window paint of the view into the window's image.
void PaintView(CView& view, QImage& window)
{
    QPainter painter(&window);
    DeviceContext dc(painter);
    view.OnPrepareDC(&dc);
    view.OnDraw(&dc);
}

// Tessaly's view on a 4096 x 4096 picture in a 1280 x 1024 window.
struct ViewFixture {
    CTessalyDoc document;
    std::unique_ptr<CTessalyView> view;
    QImage window{1280, 1024, QImage::Format_RGB32};

    ViewFixture()
    {
        document.OnOpenDocument(QString::fromStdString(PicturePath(Bmp24, Sizes[0])));
        view = std::make_unique<CTessalyView>(&document);
        view->resize(1280 + 20, 1024 + 20);
        view->OnInitialUpdate();
    }
    void Paint() { PaintView(*view, window); }
    // The view's Difference and Split as asked, at the magnification asked.
    void Show(int magnification, bool difference, bool split)
    {
        view->OnMagnification(magnification == 1 ? TessalyCommands::Magnifications[0].id
                                                 : TessalyCommands::Magnifications[3].id);
        if (view->IsDifference() != difference)
            view->OnDifference();
        if (view->IsSplit() != split)
            view->OnSplit();
    }
};

ViewFixture& View()
{
    static ViewFixture fixture;
    return fixture;
}

// Arguments: magnification, Difference on, Split on.
void BM_ViewRepaint(benchmark::State& state)
{
    ViewFixture& fixture = View();
    fixture.Show(int(state.range(0)), state.range(1) != 0, state.range(2) != 0);
    fixture.Paint(); // the processed picture, and the difference, exist already
    for (auto _ : state)
        fixture.Paint();
    state.SetBytesProcessed(std::int64_t(state.iterations()) * 1280 * 1024 * 4);
}

constexpr int UChannel = 1;
static_assert(Channels[UChannel].name[0] == 'U' && Channels[UChannel].name[1] == 0);

// Making the difference picture of the view's 4096 x 4096 picture and its U x3, as turning
// Difference on or choosing a gain does once.
void BM_MakeDifference(benchmark::State& state)
{
    const DibImage& picture = View().document.Picture();
    DibImage processed, difference;
    DecimateImage(picture, UChannel, 3, processed);
    for (auto _ : state) {
        MakeDifferencePicture(picture, processed, 4, difference);
        benchmark::DoNotOptimize(difference.Bits());
    }
}

// Plexwick's view, interlacing on, on a 24-bit picture of side 4096 or 1024, in a window of
// 1280 x 1024 or 640 x 512: a paint builds the picture rows and columns that show, no more.
struct InterlaceFixture {
    CPlexwickDoc document;
    std::unique_ptr<CPlexwickView> view;
    QImage window;

    InterlaceFixture(const std::string& picture, QSize client) : window(client, QImage::Format_RGB32)
    {
        document.OnOpenDocument(QString::fromStdString(picture));
        view = std::make_unique<CPlexwickView>(&document);
        view->resize(client + QSize(20, 20));
        view->OnInitialUpdate();
        view->OnInterlace();
    }
    void Paint() { PaintView(*view, window); }
};

InterlaceFixture& Interlaced(int side, int windowWidth)
{
    static std::map<std::pair<int, int>, std::unique_ptr<InterlaceFixture>> fixtures;
    auto& fixture = fixtures[{side, windowWidth}];
    if (!fixture) {
        const std::string path = PicturePath(Bmp24, side == 4096 ? Sizes[0] : SmallSquare);
        fixture = std::make_unique<InterlaceFixture>(path, QSize(windowWidth, windowWidth * 4 / 5));
    }
    return *fixture;
}

// Arguments: magnification, picture side, window width.
void BM_InterlaceRepaint(benchmark::State& state)
{
    const int magnification = int(state.range(0));
    InterlaceFixture& fixture = Interlaced(int(state.range(1)), int(state.range(2)));
    fixture.view->OnMagnification(
        std::ranges::find(PlexwickCommands::Magnifications, magnification, &MagnificationItem::value)->id);
    for (auto _ : state)
        fixture.Paint();
    state.SetBytesProcessed(std::int64_t(state.iterations()) * fixture.window.sizeInBytes());
}

// What a paint costs that builds the whole blanked picture first, whatever the window shows.
void BM_InterlaceWholeScratch(benchmark::State& state)
{
    const DibImage& picture = Interlaced(4096, 1280).document.Picture();
    for (auto _ : state) {
        DibImage scratch;
        MakeFieldPicture(picture, true, 0, QRect(0, 0, picture.Width(), picture.Height()), scratch);
        benchmark::DoNotOptimize(scratch.Bits());
    }
}

// A channel command: the processed picture emptied, then recomputed by the first paint.
void BM_ChannelCommand(benchmark::State& state)
{
    ViewFixture& fixture = View();
    fixture.Show(1, false, false);
    for (auto _ : state) {
        fixture.view->OnChannel(TessalyCommands::ChannelFirst + UChannel); // repaints at once where shown
        fixture.Paint();
    }
}

// Vorlamp's paint, as its view makes it: the waveform picture of the window, over the ground
// drawn for the size at the first paint, ready for the one copy to the window. Arguments: the
// window's width and height.
void BM_WaveformPaint(benchmark::State& state)
{
    const WaveformSettings settings;
    WaveformGround ground;
    DibImage picture;
    for (auto _ : state) {
        if (!MakeWaveformPicture(int(state.range(0)), int(state.range(1)), settings, picture, &ground))
            state.SkipWithError("not made");
        benchmark::DoNotOptimize(picture.Bits());
    }
}

// Arguments: the window's width and height.
void BM_WindowMemcpy(benchmark::State& state)
{
    const std::size_t bytes = std::size_t(state.range(0)) * std::size_t(state.range(1)) * 4;
    std::vector<char> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), to.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(to.size()));
}

} // namespace

void Bench::RegisterPaintBenchmarks()
{
    benchmark::RegisterBenchmark("ViewRepaint", BM_ViewRepaint)
        ->ArgsProduct({{1, 4}, {0, 1}, {0, 1}})
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("MakeDifference", BM_MakeDifference)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("WindowMemcpy", BM_WindowMemcpy)
        ->Args({1280, 1024})
        ->Args({1920, 1080})
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("WaveformPaint", BM_WaveformPaint)
        ->Args({1280, 1024})
        ->Args({1920, 1080})
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ChannelCommand", BM_ChannelCommand)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("InterlaceRepaint", BM_InterlaceRepaint)
        ->Args({1, 4096, 1280})
        ->Args({16, 4096, 1280})
        ->Args({16, 1024, 1280})
        ->Args({16, 4096, 640})
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("InterlaceWholeScratch", BM_InterlaceWholeScratch)->Unit(benchmark::kMillisecond);
}
