#pragma once

class DibImage;
struct BmpRowSource;
struct FileStatus;

// The programs' one way of writing a picture, chosen by the name's extension (in any case):
// .bmp through the BMP writer (uncompressed), .png through the PNG writer. Any other name is
// refused before anything is written (NotAPictureName).
bool WritePictureFile(const DibImage& image, const char* fileName, FileStatus* status = nullptr);
// The same for a picture made a row at a time: a BMP is written band by band as its rows are
// made; a PNG, which Qt writes from a whole picture, is made whole first.
bool WritePictureFile(const BmpRowSource& rows, const char* fileName, FileStatus* status = nullptr);
// Whether WritePictureFile takes the name.
bool IsPictureFileName(const char* fileName);

// The Save As dialogs' filter: the two kinds that are written.
extern const char* const PictureSaveFilter;
