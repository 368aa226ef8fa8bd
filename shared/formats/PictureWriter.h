#pragma once

#include <cstdint>

class DibImage;
struct PictureRowSource;
struct FileStatus;

// The programs' one way of writing a picture, chosen by the name's extension (in any case):
// .bmp through the BMP writer (uncompressed), .png through the PNG writer. Any other name is
// refused before anything is written (NotAPictureName).
bool WritePictureFile(const DibImage& image, const char* fileName, FileStatus* status = nullptr);
// The same for a picture made a row at a time: a BMP band by band as its rows are made, a PNG
// row by row; neither holds the whole picture.
bool WritePictureFile(const PictureRowSource& rows, const char* fileName, FileStatus* status = nullptr);
// Whether WritePictureFile takes the name.
bool IsPictureFileName(const char* fileName);

// Whether the writers would be let write a file of that name, asked before a long piece of
// work makes the picture: their own checks, down to making (and removing again) the temporary
// file in the folder. False, with the reason in *status, where writing would fail before a byte.
bool CanWritePictureFile(const char* fileName, FileStatus* status = nullptr);

// Whether a picture of that size and depth fits a file of that name's kind, asked before a long
// piece of work makes it: a BMP's 4 GiB and 32-bit sizes, a PNG's 31-bit sides. False, with the
// reason in *status, where it does not.
bool PictureFileFits(const char* fileName, std::int64_t width, std::int64_t height, int bytesPerPixel,
                     FileStatus* status = nullptr);

// The Save As dialogs' filter: the two kinds that are written.
extern const char* const PictureSaveFilter;
