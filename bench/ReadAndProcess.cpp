// What users wait for, on camera-sized pictures made here and read from the page cache:
// reading each kind of file, the decimation engine for every channel, the paints of the views
// and writing a picture. One thread.
#include <cstdio>
#include <filesystem>
#include <string>

#include <QApplication>

#include <benchmark/benchmark.h>

#include "BenchPictures.h"
#include "BenchRegistry.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::string failure;
    if (!Bench::WritePictures(failure)) {
        std::fprintf(stderr, "read_and_process: %s\n", failure.c_str());
        return 1;
    }
    Bench::RegisterReadBenchmarks();
    Bench::RegisterEngineBenchmarks();
    Bench::RegisterPaintBenchmarks();
    Bench::RegisterWriteBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    if (!Bench::KeepPictures())
        std::filesystem::remove_all(Bench::Folder());
    return 0;
}
