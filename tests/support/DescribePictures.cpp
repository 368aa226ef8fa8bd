// Prints what the programs make of each picture file named, as the lines of
// tests/data/expected.txt: the file's name, a tab, its description.
#include <cstdio>
#include <filesystem>
#include <string>

#include <QGuiApplication>

#include "PictureDescription.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: describepictures FILE...\n");
        return 2;
    }
    for (int i = 1; i < argc; ++i)
        std::printf("%s\t%s\n", std::filesystem::path(argv[i]).filename().c_str(),
                    DescribePictureFile(argv[i]).c_str());
    return 0;
}
