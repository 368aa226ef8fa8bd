// The importer against Qt's own QImage::load of the same 4096 x 4096 PNG and JPEG (the synthetic
// scene of the samples, with a little noise, as a camera gives), and the peak memory of
// `tessaly --export` refusing a 90-byte PNG that claims 100 000 x 100 000 pixels. Prints one
// row per file and one for the bomb; each load runs in this process, alternating with Qt's.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>

#include <spawn.h>
#include <sys/wait.h>

#include "picture/DibImage.h"
#include "formats/PictureFile.h"
#include "FileContents.h"
#include "PictureFixtures.h"
#include "SamplePictures.h"

extern char** environ;

namespace {

constexpr int Side = 4096;
constexpr int Runs = 9;
constexpr double MostRatio = 1.1;

double Milliseconds(const std::function<bool()>& load)
{
    const auto start = std::chrono::steady_clock::now();
    if (!load())
        return -1;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

QImage Photo()
{
    QImage picture = SamplePictures::Scene(Side, Side).convertToFormat(QImage::Format_RGB32);
    std::mt19937 noise(1);
    for (int y = 0; y < Side; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < Side; ++x) {
            const int n = int(noise() % 9) - 4;
            auto channel = [n](int value) { return std::clamp(value + n, 0, 255); };
            row[x] = qRgb(channel(qRed(row[x])), channel(qGreen(row[x])), channel(qBlue(row[x])));
        }
    }
    return picture;
}

bool Compare(const std::string& label, const std::string& path)
{
    std::vector<double> ours, qt;
    for (int run = 0; run < Runs; ++run) {
        ours.push_back(Milliseconds([&] {
            DibImage image;
            return OpenPictureFile(path.c_str(), image);
        }));
        qt.push_back(Milliseconds([&] { return !QImage(QString::fromStdString(path)).isNull(); }));
    }
    if (*std::min_element(ours.begin(), ours.end()) < 0 || *std::min_element(qt.begin(), qt.end()) < 0) {
        std::printf("%-28s could not be read\n", label.c_str());
        return false;
    }
    const double ratio = Median(ours) / Median(qt);
    std::printf("%-28s %10.1f %10.1f %8.2f   %s\n", label.c_str(), Median(ours), Median(qt), ratio,
                ratio <= MostRatio ? "ok" : "SLOWER than 1.1x");
    return ratio <= MostRatio;
}

// The peak resident memory (MiB) of the program's run, measured by GNU time (a fresh process:
// a child's peak would otherwise start from this one's), and its exit status.
std::pair<double, int> PeakOf(const std::filesystem::path& folder, std::vector<std::string> arguments)
{
    const std::string report = (folder / "peak.txt").string();
    arguments.insert(arguments.begin(), {"/usr/bin/time", "-f", "%M", "-o", report});
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return {-1, -1};
    int status = 0;
    ::waitpid(child, &status, 0);
    // The last line is the figure; a line about the exit status may come before it.
    std::ifstream in(report);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty())
            last = line;
    return {last.empty() ? -1 : std::stod(last) / 1024, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// A hostile file, a few bytes that would cost a reader what no picture needs.
struct Hostile {
    const char* label;
    Bytes bytes;
};

std::vector<Hostile> HostileFiles()
{
    // Flat, so that each repeated scan takes a few bytes and the file stays small.
    QImage flat(2048, 2048, QImage::Format_RGB32);
    flat.fill(qRgb(90, 140, 200));
    return {
        {"GIF, 16385 x 16385 screen", ScreenGif(16385, 16385)},
        {"PNG, tEXt of 2 GiB", PngWithLongChunk("tEXt", 0x7ffffff0)},
        {"PNG, iCCP of 2 GiB", PngWithLongChunk("iCCP", 0x7ffffff0)},
        {"JPEG, 200000 COM", JpegWithMarkers(0xFE, 200000)},
        {"JPEG, 200000 APP1 after scan", JpegWithMarkers(0xE1, 200000, true)},
        {"JPEG, 20000 scans", ProgressiveJpeg(flat, 20000)},
    };
}

// Each hostile file through tessaly --export: refused (status 1) within a second, at most 64 MiB
// above what the program takes to start.
bool RefusesHostileFiles(const std::filesystem::path& folder, const std::string& tessaly, double base)
{
    constexpr double MostSeconds = 1.0;
    constexpr double MostMegabytes = 64;
    bool all = true;
    std::printf("%-28s %8s %10s %8s\n", "hostile file, tessaly", "bytes", "seconds", "MiB");
    for (const Hostile& hostile : HostileFiles()) {
        const std::string path = (folder / "hostile").string();
        std::string failure;
        if (!WriteFileBytes(path, hostile.bytes, failure)) {
            std::fprintf(stderr, "import_load: %s\n", failure.c_str());
            return false;
        }
        const auto start = std::chrono::steady_clock::now();
        const auto [peak, status] = PeakOf(folder, {tessaly, "--export", (folder / "out.bmp").string(), path});
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const bool ok = status == 1 && seconds <= MostSeconds && peak >= 0 && peak - base <= MostMegabytes;
        std::printf("%-28s %8zu %10.2f %8.0f   %s\n", hostile.label, hostile.bytes.size(), seconds, peak - base,
                    ok ? "ok" : "NOT REFUSED within 1 s and 64 MiB");
        all = all && ok;
    }
    return all;
}

} // namespace

int main(int argc, char** argv)
{
    // The scene draws text: fonts need a GUI application, which needs no display here.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: import_load FOLDER TESSALY\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "import_load: %s: %s\n", argv[1], error.message().c_str());
        return 1;
    }
    const std::string png = (folder / "photo-4096.png").string(), jpeg = (folder / "photo-4096.jpg").string();
    const std::string bomb = (folder / "bomb.png").string();
    const QImage photo = Photo();
    struct Encoding {
        std::string path;
        const char* format;
        int quality;
    };
    for (const Encoding& encoding : {Encoding{png, "png", -1}, Encoding{jpeg, "jpeg", 90}}) {
        const std::string& path = encoding.path;
        QImageWriter writer(QString::fromStdString(path), encoding.format);
        writer.setQuality(encoding.quality);
        if (!writer.write(photo)) {
            std::fprintf(stderr, "import_load: %s: %s\n", path.c_str(), qPrintable(writer.errorString()));
            return 1;
        }
    }
    const Bytes claim = ClaimingPng(100000, 100000);
    std::string failure;
    if (!WriteFileBytes(bomb, claim, failure)) {
        std::fprintf(stderr, "import_load: %s\n", failure.c_str());
        return 1;
    }

    std::printf("%-28s %10s %10s %8s\n", "import, median of 9", "ours ms", "Qt ms", "ratio");
    bool fast = Compare("PNG 4096 x 4096", png);
    fast = Compare("JPEG 4096 x 4096 (q 90)", jpeg) && fast;

    const auto [base, baseStatus] = PeakOf(folder, {argv[2], "--version"});
    const auto [peak, status] = PeakOf(folder, {argv[2], "--export", (folder / "out.bmp").string(), bomb});
    std::printf("bomb: %zu-byte PNG claiming 100000 x 100000: tessaly --export exits %d, peak %.0f MiB "
                "(the program alone %.0f MiB)   %s\n",
                claim.size(), status, peak, base,
                status == 1 && peak >= 0 && peak <= 50 ? "ok" : "OVER 50 MB or not refused");
    const bool hostile = RefusesHostileFiles(folder, argv[2], base);
    return fast && hostile && status == 1 && peak >= 0 && peak <= 50 ? 0 : 1;
}
