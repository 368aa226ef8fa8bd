// Fuzz target: the first two bytes give the picture's width and height (1 to 256), the rest
// is run-length coded data.
#include <cstddef>
#include <cstdint>

#include "formats/BmpReader.h"
#include "picture/DibImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    DibImage image;
    if (!image.Create(data[0] + 1, data[1] + 1, 1))
        return 0;
    const int rows = DecodeRle8(image, data + 2, size - 2);
    if (rows != 0 && rows != image.Height())
        __builtin_trap();
    return 0;
}
