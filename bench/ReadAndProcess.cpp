// What users wait for, on camera-sized pictures made here and read from the page cache:
// reading each kind of file (with the floor of reading its bytes and Qt's reader as a peer),
// the decimation engine for every channel, and the paints of Tessaly's and Plexwick's views.
// One thread.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QImageReader>
#include <QPainter>

#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "formats/BmpWriter.h"
#include "DecimationBand.h"
#include "DecimationEngine.h"
#include "picture/DeviceContext.h"
#include "picture/DibImage.h"
#include "FieldPicture.h"
#include "formats/ImageFile.h"
#include "PcxWriter.h"
#include "PictureDifference.h"
#include "PictureLoss.h"
#include "picture/PixelMemory.h"
#include "PlexwickCommands.h"
#include "PlexwickDoc.h"
#include "PlexwickView.h"
#include "TessalyCommands.h"
#include "TessalyDoc.h"
#include "TessalyView.h"
#include "WaveformPicture.h"

namespace {

struct Kind {
    const char* name;
    int bytesPerPixel;
    bool rle;
    bool pcx;
};

const Kind Kinds[] = {{"bmp8", 1, false, false}, {"rle8", 1, true, false}, {"bmp24", 3, false, false},
                      {"bmp32", 4, false, false}, {"pcx", 1, false, true}};

struct Size {
    int width, height;
};
const Size Sizes[] = {{4096, 4096}, {1920, 1080}};

// Where the pictures are written: TVPICTURES_BENCH_DIR keeps them for the peers' timings,
// otherwise a temporary folder that goes at the end.
bool KeepPictures()
{
    return std::getenv("TVPICTURES_BENCH_DIR") != nullptr;
}

std::filesystem::path Folder()
{
    static const std::filesystem::path folder = [] {
        const char* kept = std::getenv("TVPICTURES_BENCH_DIR");
        auto path = kept ? std::filesystem::path(kept)
                         : std::filesystem::temp_directory_path() / ("tvpictures-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

// A photo-like picture: smooth gradients with a little noise and some flat areas, so that
// run-length coding is neither trivial nor useless.
void Fill(DibImage& image)
{
    std::uint32_t seed = 1;
    const int w = image.Width(), h = image.Height(), d = image.BytesPerPixel();
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = image.Row(y);
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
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

std::string PicturePath(const Kind& kind, const Size& size)
{
    return (Folder() / (std::string(kind.name) + "-" + std::to_string(size.width) + "x" + std::to_string(size.height) +
                        (kind.pcx ? ".pcx" : ".bmp")))
        .string();
}

void WritePicture(const Kind& kind, const Size& size)
{
    DibImage image;
    image.Create(size.width, size.height, kind.bytesPerPixel);
    Fill(image);
    const std::vector<std::uint8_t> bytes =
        kind.pcx ? EncodePcx(image) : EncodeBmp(image, kind.rle ? BmpCoding::RunLength8 : BmpCoding::Uncompressed);
    std::ofstream(PicturePath(kind, size), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Plexwick's paint is also timed on a smaller picture, in the same window.
const Size SmallSquare{1024, 1024};

void WritePictures()
{
    for (const Size& size : Sizes) {
        for (const Kind& kind : Kinds)
            WritePicture(kind, size);
    }
    WritePicture(Kinds[2], SmallSquare);
}

std::size_t RoundUpToPage(std::size_t bytes)
{
    return (bytes + 4095) / 4096 * 4096;
}

void SetBytes(benchmark::State& state, const std::string& path)
{
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(std::filesystem::file_size(path)));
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
    const std::unique_ptr<char, decltype(&std::free)> from(static_cast<char*>(std::aligned_alloc(4096, bytes)), &std::free);
    const std::unique_ptr<char, decltype(&std::free)> to(static_cast<char*>(std::aligned_alloc(4096, bytes)), &std::free);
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

const DibImage& Source(int bytesPerPixel)
{
    static std::map<int, std::unique_ptr<DibImage>> sources;
    auto& source = sources[bytesPerPixel];
    if (!source) {
        source = std::make_unique<DibImage>();
        source->Create(4096, 4096, bytesPerPixel);
        Fill(*source);
    }
    return *source;
}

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
    b->Args({1, 3});  // U at the view's first factor: what the channel command computes
}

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
        document.OnOpenDocument(QString::fromStdString(PicturePath(Kinds[2], Sizes[0])));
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
    fixture.Paint();  // the processed picture, and the difference, exist already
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
        const std::string path = PicturePath(Kinds[2], side == 4096 ? Sizes[0] : SmallSquare);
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
        fixture.view->OnChannel(TessalyCommands::ChannelFirst + UChannel);  // repaints at once where shown
        fixture.Paint();
    }
}

// Writing the 24-bit 4096 x 4096 picture as a file, and the floor of the same bytes in one
// write to a temporary file, synced and renamed, as the writer does.
std::string OutputPath()
{
    return (Folder() / "written.bmp").string();
}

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
    const std::string path = PicturePath(Kinds[2], Sizes[0]);
    for (auto _ : state) {
        DibImage picture, processed;
        LoadImageFile(path.c_str(), picture);
        DecimateImage(picture, 0, 2, processed);
        if (!WriteBmp(processed, OutputPath().c_str()))
            state.SkipWithError("not written");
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

void Register()
{
    for (const Size& size : Sizes) {
        for (const Kind& kind : Kinds) {
            const std::string tag = std::string(kind.name) + "/" + std::to_string(size.width) + "x" + std::to_string(size.height);
            benchmark::RegisterBenchmark(("FloorRead/" + tag).c_str(), BM_FloorRead, kind, size)->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("FloorMemcpy/" + tag).c_str(), BM_FloorMemcpy, kind, size)->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("LoadImageFile/" + tag).c_str(), BM_LoadImageFile, kind, size)->Unit(benchmark::kMillisecond);
            if (!kind.pcx)
                benchmark::RegisterBenchmark(("QImageReader/" + tag).c_str(), BM_QImageReader, kind, size)->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RegisterBenchmark("Engine", BM_Engine)->Apply(EngineArguments)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("EngineFresh", BM_EngineFresh)->Args({0, 2})->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("EngineKernel", BM_EngineKernel)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("EngineFloor", BM_EngineFloor)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("MeasureLoss", BM_MeasureLoss)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ViewRepaint", BM_ViewRepaint)
        ->ArgsProduct({{1, 4}, {0, 1}, {0, 1}})
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("MakeDifference", BM_MakeDifference)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("WindowMemcpy", BM_WindowMemcpy)->Args({1280, 1024})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("WaveformPaint", BM_WaveformPaint)->Args({1280, 1024})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ChannelCommand", BM_ChannelCommand)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("InterlaceRepaint", BM_InterlaceRepaint)
        ->Args({1, 4096, 1280})
        ->Args({16, 4096, 1280})
        ->Args({16, 1024, 1280})
        ->Args({16, 4096, 640})
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("InterlaceWholeScratch", BM_InterlaceWholeScratch)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("WriteBmp", BM_WriteBmp)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FloorWrite", BM_FloorWrite)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Export", BM_Export)->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    WritePictures();
    Register();
    benchmark::RunSpecifiedBenchmarks();
    if (!KeepPictures())
        std::filesystem::remove_all(Folder());
    return 0;
}
