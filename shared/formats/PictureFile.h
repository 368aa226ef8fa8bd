#pragma once

class DibImage;
struct ColourConversion;
struct FileStatus;

// The programs' one way of opening a picture, opened once: a BMP through our readers alone
// (ReadBmp, then ReadAnyBmp for the kinds it leaves), else the PCX readers likewise (ReadPcx,
// ReadAnyPcx), and where they do not know the file, Qt's image readers (ImportPicture). A file
// that cannot be opened, or is not a regular file, reaches no reader. False, with the image
// empty and the reason in *status ("not a picture this program reads" when nothing knows the
// file). A picture whose file says its colours are in another space than sRGB comes out
// converted to sRGB, and *conversion says from what; one that says nothing is taken as sRGB.
bool OpenPictureFile(const char* fileName, DibImage& image, FileStatus* status = nullptr,
                     ColourConversion* conversion = nullptr);

// The Open dialogs' filter: all the pictures that open, each kind, then all files, as Qt's
// file dialogs take it (";;" between filters).
extern const char* const PictureOpenFilter;
