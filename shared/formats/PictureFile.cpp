#include "formats/PictureFile.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>

#include "files/FileStatus.h"
#include "files/FileStream.h"
#include "formats/AnyBmpReader.h"
#include "formats/AnyPcxReader.h"
#include "formats/BmpHeader.h"
#include "formats/BmpReader.h"
#include "formats/ColourSpaceConversion.h"
#include "formats/PcxReader.h"
#include "formats/PictureImport.h"
#include "picture/DibImage.h"

const char* const PictureOpenFilter =
    "Pictures (*.bmp *.pcx *.png *.jpg *.jpeg *.tif *.tiff *.webp *.gif);;BMP pictures (*.bmp);;"
    "PCX pictures (*.pcx);;PNG pictures (*.png);;JPEG pictures (*.jpg *.jpeg);;TIFF pictures (*.tif *.tiff);;"
    "WebP pictures (*.webp);;GIF pictures (*.gif);;All files (*)";

namespace {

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

bool Refuse(FileStatus* status, const FileStatus& reason)
{
    if (status)
        *status = reason;
    return false;
}

using Reader = bool (*)(ByteStream&, DibImage&, FileStatus*);

// Each reader starts at the start of the file, whatever the one before it left.
bool ReadFromStart(Reader reader, ByteStream& stream, DibImage& image, FileStatus& status)
{
    stream.Restart();
    return reader(stream, image, &status);
}

bool StartsAsBmp(ByteStream& stream)
{
    std::uint8_t type[2];
    return stream.Read(type, sizeof type) && (type[0] | type[1] << 8) == BmpHeader::BitmapFileType;
}

// Every BMP is ours: the 8-, 24- and 32-bit and RLE8 kinds through the fast reader, every other
// through the reader of the whole format, whose reason stands when it refuses too. Qt's BMP
// reader showed odd bit fields with wrong colours as success. Only the headers the fast reader
// leaves have a colour space.
bool OpenBmp(ByteStream& stream, DibImage& image, FileStatus* status, ColourConversion* conversion)
{
    FileStatus read;
    if (ReadFromStart(ReadBmp, stream, image, read))
        return true;
    stream.Restart();
    if (ReadAnyBmp(stream, image, &read, conversion))
        return true;
    return Refuse(status, read);
}

// The PCX kinds the fast reader leaves, for the reader of the whole format.
constexpr FileFault OtherPcxKinds[] = {FileFault::PcxBitDepth, FileFault::PcxPlanes, FileFault::PcxNoPalette};

bool IsOtherPcxKind(const FileStatus& status)
{
    return std::find(std::begin(OtherPcxKinds), std::end(OtherPcxKinds), status.fault) != std::end(OtherPcxKinds);
}

bool Open(const char* fileName, DibImage& image, FileStatus* status, ColourConversion* conversion)
{
    FileStatus read;
    const std::unique_ptr<FileStream> stream = FileStream::Open(fileName, &read);
    if (!stream)
        return Refuse(status, read);
    if (StartsAsBmp(*stream))
        return OpenBmp(*stream, image, status, conversion);
    if (ReadFromStart(ReadPcx, *stream, image, read))
        return true;
    if (IsOtherPcxKind(read))
        return ReadFromStart(ReadAnyPcx, *stream, image, read) || Refuse(status, read);
    if (read.fault != FileFault::NotAPicture)
        return Refuse(status, read);
    FileStatus imported;
    stream->Restart();
    if (ImportPicture(*stream, image, &imported, conversion))
        return true;
    return Refuse(status, Reason(read, imported));
}

} // namespace

bool OpenPictureFile(const char* fileName, DibImage& image, FileStatus* status, ColourConversion* conversion)
{
    // The readers that convert say so on success; the others convert nothing.
    ColourConversion converted;
    if (Open(fileName, image, status, &converted)) {
        if (conversion)
            *conversion = converted;
        return true;
    }
    image.Release();
    if (conversion)
        *conversion = {};
    return false;
}
