#pragma once

#include <new>

#include "files/FileStatus.h"
#include "picture/DibImage.h"

// A reader's whole read with what every reader promises around it: an allocation that fails is
// the reason "not enough memory", never an exception, and a read that fails leaves the image
// empty.
template <typename Read>
bool WholeRead(DibImage& image, FileStatus* status, Read read)
{
    try {
        if (read())
            return true;
    } catch (const std::bad_alloc&) {
        Fail(status, FileFault::NoMemory);
    }
    image.Release();
    return false;
}
