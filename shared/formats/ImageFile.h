#pragma once

class DibImage;
struct FileStatus;

// Reads a BMP or, failing that, a PCX file into the image, row 0 at the top. False, with the
// image empty and the reason in *status, when neither reader accepts the file; a picture held
// before is gone either way. Only regular files are read, and opening one never blocks.
bool LoadImageFile(const char* fileName, DibImage& image, FileStatus* status = nullptr);
