#include "formats/PictureFile.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <strings.h>

#include "formats/BmpWriter.h"
#include "picture/DibImage.h"
#include "files/FileStatus.h"
#include "files/FileStream.h"
#include "formats/ImageFile.h"
#include "formats/PictureImport.h"
#include "formats/PngWriter.h"

const char* const PictureOpenFilter =
    "Pictures (*.bmp *.pcx *.png *.jpg *.jpeg *.tif *.tiff *.webp *.gif);;BMP pictures (*.bmp);;"
    "PCX pictures (*.pcx);;PNG pictures (*.png);;JPEG pictures (*.jpg *.jpeg);;TIFF pictures (*.tif *.tiff);;"
    "WebP pictures (*.webp);;GIF pictures (*.gif);;All files (*)";
const char* const PictureSaveFilter = "BMP pictures (*.bmp);;PNG pictures (*.png)";

namespace {

// The readers' reasons that say the file is of a kind they do not read, rather than a damaged
// file of a kind they do: only these send the file on to Qt's readers.
constexpr FileFault OtherKinds[] = {
    FileFault::NotAPicture,    FileFault::BmpHeaderSize,       FileFault::BmpBitDepth,
    FileFault::BmpCompression, FileFault::BmpRunLengthTopDown, FileFault::BmpColoursUsed,
};

bool IsOtherKind(const FileStatus& status)
{
    return std::find(std::begin(OtherKinds), std::end(OtherKinds), status.fault) != std::end(OtherKinds);
}

// Why neither took the file: the importer's reason when it knew the file and found more than
// that Qt could not decode it; else the readers' own, more exact one.
FileStatus Reason(const FileStatus& read, const FileStatus& imported)
{
    const bool importerKnew = imported.fault != FileFault::NotAPicture;
    if (importerKnew && (read.fault == FileFault::NotAPicture || imported.fault != FileFault::PictureDamaged))
        return imported;
    if (read.fault == FileFault::NotAPicture)
        return {FileFault::NotAReadablePicture, 0};
    return read;
}

using Writer = bool (*)(const DibImage&, const char*, FileStatus*);
using RowWriter = bool (*)(const BmpRowSource&, const char*, FileStatus*);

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
    if (!DibImage::CanHold(rows.width, rows.height, rows.bytesPerPixel))
        return Fail(status, FileFault::PictureTooLarge);
    if (!whole.Create(rows.width, rows.height, rows.bytesPerPixel))
        return Fail(status, FileFault::NoMemory);
    if (rows.bytesPerPixel == 1)
        whole.SetColourTable(0, int(rows.colourTable.size()), rows.colourTable.data());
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
        if (length > extension && ::strcasecmp(fileName + length - extension, kind.extension) == 0)
            return &kind;
    }
    return nullptr;
}

} // namespace

bool OpenPictureFile(const char* fileName, DibImage& image, FileStatus* status)
{
    FileStatus read;
    if (LoadImageFile(fileName, image, &read))
        return true;
    if (!IsOtherKind(read)) {
        if (status)
            *status = read;
        return false;
    }
    FileStatus imported;
    const std::unique_ptr<FileStream> stream = FileStream::Open(fileName, &imported);
    if (!stream) {
        if (status)
            *status = imported;
        return false;
    }
    if (ImportPicture(*stream, image, &imported))
        return true;
    if (status)
        *status = Reason(read, imported);
    return false;
}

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
