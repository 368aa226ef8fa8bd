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
    return fast && status == 1 && peak >= 0 && peak <= 50 ? 0 : 1;
}
