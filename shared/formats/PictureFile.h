#pragma once

class DibImage;
struct FileStatus;

// The programs' one way of opening a picture: the BMP and PCX readers first (LoadImageFile);
// where they refuse a file as a kind they do not read, Qt's image readers (ImportPicture).
// A file that cannot be opened, or is not a regular file, reaches no reader. False, with the
// image empty and the reason in *status ("not a picture this program reads" when nothing
// knows the file).
bool OpenPictureFile(const char* fileName, DibImage& image, FileStatus* status = nullptr);

// The Open dialogs' filter: all the pictures that open, each kind, then all files, as Qt's
// file dialogs take it (";;" between filters).
extern const char* const PictureOpenFilter;
