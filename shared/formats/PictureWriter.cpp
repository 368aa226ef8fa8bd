/*
 * Chooses how a picture is stored from the ending of its file name. A table ties each extension to
 * two functions, one for a finished image and one for rows made on request. Both WritePictureFile
 * overloads and IsPictureFileName look names up through KindOf, so they accept the same names.
 */
#include "formats/PictureWriter.h"

#include <cstring>
#include <strings.h>

#include "files/FileStatus.h"
#include "formats/BmpWriter.h"
#include "formats/PngWriter.h"
#include "picture/DibImage.h"

// Kept by hand: a new row in Written does not show up here by itself.
const char* const PictureSaveFilter = "BMP pictures (*.bmp);;PNG pictures (*.png)";

namespace {

using Writer = bool (*)(const DibImage&, const char*, FileStatus*);
using RowWriter = bool (*)(const BmpRowSource&, const char*, FileStatus*);

// Fixes the coding argument so that the function fits the table's Writer type.
bool WriteUncompressedBmp(const DibImage& image, const char* fileName, FileStatus* status)
{
    return WriteBmp(image, fileName, BmpCoding::Uncompressed, status);
}

bool WriteBmpRows(const BmpRowSource& rows, const char* fileName, FileStatus* status)
{
    return WriteBmp(rows, fileName, status);
}

// Qt's PNG writer takes a whole picture, so the rows are made into one first.
bool WritePngRows(const BmpRowSource& rows, const char* fileName, FileStatus* status)
{
    if (!rows.makeRow)
        return Fail(status, FileFault::EmptyPicture);
    DibImage whole;
    // Asked before Create, so that an impossible size is reported as such and a failing Create can
    // only be reported as lack of memory.
    if (!DibImage::CanHold(rows.width, rows.height, rows.bytesPerPixel))
        return Fail(status, FileFault::PictureTooLarge);
    if (!whole.Create(rows.width, rows.height, rows.bytesPerPixel))
        return Fail(status, FileFault::NoMemory);
    if (rows.bytesPerPixel == 1)
        whole.SetColourTable(0, int(rows.colourTable.size()), rows.colourTable.data());
    // Each row is made straight into the image's own memory, from row 0 upwards.
    for (int y = 0; y < rows.height; ++y)
        rows.makeRow(y, whole.Row(y));
    return WritePng(whole, fileName, status);
}

struct PictureKind {
    const char* extension;
    Writer write;
    RowWriter writeRows;
};

constexpr PictureKind Written[] = {{".bmp", WriteUncompressedBmp, WriteBmpRows}, {".png", WritePng, WritePngRows}};

const PictureKind* KindOf(const char* fileName)
{
    if (!fileName)
        return nullptr;
    const std::size_t length = std::strlen(fileName);
    for (const PictureKind& kind : Written) {
        const std::size_t extension = std::strlen(kind.extension);
        // The name must be longer than the extension: "a.PNG" matches from offset 1, while a bare
        // ".png" (4 against 4) is refused.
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

bool WritePictureFile(const BmpRowSource& rows, const char* fileName, FileStatus* status)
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
