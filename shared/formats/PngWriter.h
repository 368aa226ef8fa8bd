#pragma once

class DibImage;
struct PictureRowSource;
struct FileStatus;

// Writes the picture as a lossless PNG file through libpng, a row at a time: an 8-bit picture as
// an indexed PNG with its 256-entry colour table, a 24- or 32-bit picture as RGB without alpha.
// The bytes go through the same atomic replacement as the BMP writer's, so a name that is not
// a regular file, or may not be written, is refused and left alone. False, with the reason in
// *status, when the picture is empty or the file cannot be written.
bool WritePng(const DibImage& image, const char* fileName, FileStatus* status = nullptr);

// The same for a picture made a row at a time, top row first, through one row of memory.
bool WritePng(const PictureRowSource& rows, const char* fileName, FileStatus* status = nullptr);
