// Writes the small pictures of every kind that Qt's readers are asked for into a folder, for
// the tests of the open path and of the programs.
#include <cstdio>
#include <string>

#include "PictureFixtures.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: maketestpictures FOLDER\n");
        return 2;
    }
    std::string failure;
    if (!WriteImportFixtures(argv[1], failure)) {
        std::fprintf(stderr, "maketestpictures: %s\n", failure.c_str());
        return 1;
    }
    return 0;
}
