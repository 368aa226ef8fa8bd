#pragma once

class DibImage;
struct BmpRowSource;
struct FileStatus;

// The programs' one way of opening a picture: the BMP and PCX readers first (LoadImageFile);
// where they refuse a file as a kind they do not read, Qt's image readers (ImportPicture).
// A file that cannot be opened, or is not a regular file, reaches no reader. False, with the
// image empty and the reason in *status ("not a picture this program reads" when nothing
// knows the file).
bool OpenPictureFile(const char* fileName, DibImage& image, FileStatus* status = nullptr);

// The programs' one way of writing a picture, chosen by the name's extension (in any case):
// .bmp through the BMP writer (uncompressed), .png through the PNG writer. Any other name is
// refused before anything is written (NotAPictureName).
bool WritePictureFile(const DibImage& image, const char* fileName, FileStatus* status = nullptr);
// The same for a picture made a row at a time: a BMP is written band by band as its rows are
// made; a PNG, which Qt writes from a whole picture, is made whole first.
bool WritePictureFile(const BmpRowSource& rows, const char* fileName, FileStatus* status = nullptr);
// Whether WritePictureFile takes the name.
bool IsPictureFileName(const char* fileName);

// The Open dialogs' filter: all the pictures that open, each kind, then all files, as Qt's
// file dialogs take it (";;" between filters).
extern const char* const PictureOpenFilter;
// The Save As dialogs' filter: the two kinds that are written.
extern const char* const PictureSaveFilter;
