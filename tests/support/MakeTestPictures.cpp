// Writes the small pictures of every kind that Qt's readers are asked for into a folder, for
// the tests of the open path and of the programs.
#include <cstdio>

#include "PictureFixtures.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: maketestpictures FOLDER\n");
        return 2;
    }
    return WriteImportFixtures(argv[1]) ? 0 : 1;
}
