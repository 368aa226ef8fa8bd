/*
 * Chooses how a picture is written by matching the end of the file name against one constant
 * table, then passes the work to the function found there. Both WritePictureFile overloads, the
 * name test and the size test look the name up through KindOf, so they agree on which names are
 * taken. CanWritePictureFile does not use the table: it only tries to open the output, so the
 * extension needs its own check.
 */
#include "formats/PictureWriter.h"

#include <cstring>
#include <strings.h>

#include "files/AtomicFile.h"
#include "files/FileStatus.h"
#include "formats/BmpWriter.h"
#include "formats/PngWriter.h"
#include "picture/DibImage.h"

// Kept by hand beside the Written table: a kind added there does not appear in the dialogs until
// it is added here too.
const char* const PictureSaveFilter = "BMP pictures (*.bmp);;PNG pictures (*.png)";

namespace {

using Writer = bool (*)(const DibImage&, const char*, FileStatus*);
using RowWriter = bool (*)(const PictureRowSource&, const char*, FileStatus*);

bool WriteUncompressedBmp(const DibImage& image, const char* fileName, FileStatus* status)
{
    return WriteBmp(image, fileName, BmpCoding::Uncompressed, status);
}

bool WriteBmpRows(const PictureRowSource& rows, const char* fileName, FileStatus* status)
{
    return WriteBmp(rows, fileName, status);
}

bool WritePngRows(const PictureRowSource& rows, const char* fileName, FileStatus* status)
{
    return WritePng(rows, fileName, status);
}

// PNG's width and height are at most 2^31 - 1.
bool PngFileFits(std::int64_t width, std::int64_t height, int bytesPerPixel)
{
    constexpr std::int64_t Largest = 0x7FFFFFFF;
    return width > 0 && height > 0 && width <= Largest && height <= Largest && bytesPerPixel > 0;
}

using Fits = bool (*)(std::int64_t, std::int64_t, int);

struct PictureKind {
    const char* extension;
    Writer write;
    RowWriter writeRows;
    Fits fits;
    // Reported for whatever `fits` refuses.
    FileFault tooLarge;
};

constexpr PictureKind Written[] = {
    {".bmp", WriteUncompressedBmp, WriteBmpRows, BmpFileFits, FileFault::TooLargeForBmp},
    {".png", WritePng, WritePngRows, PngFileFits, FileFault::PictureTooLarge},
};

// The result points into the constant table, so callers never free it; null means no kind matches,
// or no name was given.
const PictureKind* KindOf(const char* fileName)
{
    if (!fileName)
        return nullptr;
    const std::size_t length = std::strlen(fileName);
    for (const PictureKind& kind : Written) {
        const std::size_t extension = std::strlen(kind.extension);
        // The strict comparison keeps the offset inside the name and wants something before the
        // extension: "a.PNG" (5 > 4) is compared from offset 1 and matches, while a bare ".png" (4
        // > 4) does not.
        if (length > extension && ::strcasecmp(fileName + length - extension, kind.extension) == 0)
            return &kind;
    }
    return nullptr;
}

} // namespace

bool WritePictureFile(const DibImage& image, const char* fileName, FileStatus* status)
{
    const PictureKind* kind = KindOf(fileName);
    if (!kind)
        return Fail(status, FileFault::NotAPictureName);
    return kind->write(image, fileName, status);
}

bool WritePictureFile(const PictureRowSource& rows, const char* fileName, FileStatus* status)
{
    const PictureKind* kind = KindOf(fileName);
    if (!kind)
        return Fail(status, FileFault::NotAPictureName);
    return kind->writeRows(rows, fileName, status);
}

bool IsPictureFileName(const char* fileName)
{
    return KindOf(fileName) != nullptr;
}

bool PictureFileFits(const char* fileName, std::int64_t width, std::int64_t height, int bytesPerPixel,
                     FileStatus* status)
{
    const PictureKind* kind = KindOf(fileName);
    if (!kind)
        return Fail(status, FileFault::NotAPictureName);
    // Fail runs only when the size does not fit, so *status is left alone here on success.
    return kind->fits(width, height, bytesPerPixel) || Fail(status, kind->tooLarge);
}

bool CanWritePictureFile(const char* fileName, FileStatus* status)
{
    // Nothing committed: the temporary file goes with the object.
    AtomicFile file;
    return file.Open(fileName, status);
}
