// One first load in a fresh process, as a user's first File, Open pays it: `first_load load
// FILE` times LoadImageFile, `first_load floor FILE` one read() of the file's bytes into fresh
// memory of the kind a picture gets. Prints milliseconds; run it once per measurement.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

#include "picture/DibImage.h"
#include "formats/ImageFile.h"
#include "picture/PixelMemory.h"

namespace {

bool ReadFloor(const char* path)
{
    const auto bytes = std::filesystem::file_size(path);
    PixelMemory memory;
    if (!memory.Allocate(bytes, false))
        return false;
    const int fd = ::open(path, O_RDONLY);
    std::size_t done = 0;
    while (fd >= 0 && done < bytes) {
        const ssize_t got = ::read(fd, memory.Data() + done, bytes - done);
        if (got <= 0)
            break;
        done += std::size_t(got);
    }
    ::close(fd);
    return done == bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || (std::strcmp(argv[1], "load") != 0 && std::strcmp(argv[1], "floor") != 0)) {
        std::fprintf(stderr, "usage: first_load load|floor FILE\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    bool done = false;
    if (std::strcmp(argv[1], "load") == 0) {
        DibImage image;
        done = LoadImageFile(argv[2], image);
    } else {
        done = ReadFloor(argv[2]);
    }
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    std::printf("%.3f\n", took.count());
    return done ? 0 : 1;
}
