// Fuzz target: any bytes as a PCX file, through the fast reader and the reader of every kind.
#include <cstddef>
#include <cstdint>

#include "picture/DibImage.h"
#include "files/MemoryStream.h"
#include "formats/AnyPcxReader.h"
#include "formats/PcxReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MemoryStream stream({data, size});
    DibImage image;
    if (ReadPcx(stream, image) && (!image.IsValid() || image.BytesPerPixel() != 1))
        __builtin_trap();
    MemoryStream again({data, size});
    if (ReadAnyPcx(again, image) != image.IsValid())
        __builtin_trap();
    return 0;
}
