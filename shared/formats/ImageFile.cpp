#include "formats/ImageFile.h"

#include "formats/BmpReader.h"
#include "picture/DibImage.h"
#include "files/FileStatus.h"
#include "files/FileStream.h"
#include "formats/PcxReader.h"

namespace {

using Reader = bool (*)(ByteStream&, DibImage&, FileStatus*);

// Each reader gets a freshly opened file, so one never sees what the other left behind.
bool ReadWith(Reader reader, const char* fileName, DibImage& image, FileStatus& status)
{
    const std::unique_ptr<FileStream> stream = FileStream::Open(fileName, &status);
    if (stream && reader(*stream, image, &status))
        return true;
    image.Release();
    return false;
}

} // namespace

bool LoadImageFile(const char* fileName, DibImage& image, FileStatus* status)
{
    // The BMP reader has the first word: a file that passes as both is a BMP.
    FileStatus bmp, pcx;
    if (ReadWith(ReadBmp, fileName, image, bmp) || ReadWith(ReadPcx, fileName, image, pcx))
        return true;
    // A file that could not be opened says why; otherwise the format it claims to be does: BMP
    // when it starts as one.
    const bool claimsBmp = !bmp.IsAboutContent() || bmp.fault != FileFault::NotAPicture;
    if (status)
        *status = claimsBmp ? bmp : pcx;
    return false;
}
