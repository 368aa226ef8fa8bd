#include "ImageFile.h"

#include "BmpReader.h"
#include "DibImage.h"
#include "FileStream.h"
#include "PcxReader.h"

namespace {

using Reader = bool (*)(ByteStream&, DibImage&);

// Each reader gets a freshly opened file, so one never sees what the other left behind.
bool ReadWith(Reader reader, const char* fileName, DibImage& image)
{
    const std::unique_ptr<FileStream> stream = FileStream::Open(fileName);
    if (stream && reader(*stream, image))
        return true;
    image.Release();
    return false;
}

} // namespace

bool LoadImageFile(const char* fileName, DibImage& image)
{
    // The BMP reader has the first word: a file that passes as both is a BMP.
    return ReadWith(ReadBmp, fileName, image) || ReadWith(ReadPcx, fileName, image);
}
