// Fuzz target: any bytes as a BMP file, through the fast reader and the reader of every kind.
#include <cstddef>
#include <cstdint>

#include "formats/AnyBmpReader.h"
#include "formats/BmpReader.h"
#include "picture/DibImage.h"
#include "files/MemoryStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MemoryStream stream({data, size});
    DibImage image;
    if (ReadBmp(stream, image) && (!image.IsValid() || image.Width() <= 0))
        __builtin_trap();
    MemoryStream again({data, size});
    if (ReadAnyBmp(again, image) != image.IsValid())
        __builtin_trap();
    return 0;
}
