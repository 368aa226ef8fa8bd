#pragma once

class DibImage;

// Reads a BMP or, failing that, a PCX file into the image, row 0 at the top. False, with the
// image empty, when neither reader accepts the file; a picture held before is gone either way.
bool LoadImageFile(const char* fileName, DibImage& image);
