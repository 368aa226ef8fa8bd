// Fuzz target: any bytes as a picture for Qt's image readers, through the importer's bounds
// and structure checks.
#include <cstddef>
#include <cstdint>

#include "picture/DibImage.h"
#include "files/MemoryStream.h"
#include "formats/PictureImport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MemoryStream stream({data, size});
    DibImage image;
    if (ImportPicture(stream, image) &&
        (!image.IsValid() || image.Width() <= 0 || (image.BytesPerPixel() != 3 && image.BytesPerPixel() != 4)))
        __builtin_trap();
    return 0;
}
