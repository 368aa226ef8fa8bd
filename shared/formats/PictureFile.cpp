#include "formats/PictureFile.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "picture/DibImage.h"
#include "files/FileStatus.h"
#include "files/FileStream.h"
#include "formats/ImageFile.h"
#include "formats/PictureImport.h"

const char* const PictureOpenFilter =
    "Pictures (*.bmp *.pcx *.png *.jpg *.jpeg *.tif *.tiff *.webp *.gif);;BMP pictures (*.bmp);;"
    "PCX pictures (*.pcx);;PNG pictures (*.png);;JPEG pictures (*.jpg *.jpeg);;TIFF pictures (*.tif *.tiff);;"
    "WebP pictures (*.webp);;GIF pictures (*.gif);;All files (*)";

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
