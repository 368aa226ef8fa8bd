#pragma once

#include <QRect>

#include "formats/PictureRowSource.h"

class DibImage;
struct FileStatus;

// A picture as one field of an interlaced display shows it: while interlacing is on, the rows
// whose parity is the field's are zero (black, or colour-table entry 0 in an 8-bit picture).

// Whether a row is one of those.
inline bool IsBlankedRow(int row, bool interlace, int field)
{
    return interlace && (row & 1) == field;
}

// The part of the picture (in picture pixels, inside it) as the field shows it, one pixel per
// picture pixel, in the picture's depth with its colour table. False, with the scratch empty,
// when it cannot be made.
bool MakeFieldPicture(const DibImage& picture, bool interlace, int field, const QRect& part, DibImage& scratch);

// Whether the picture as shown at that magnification fits a file of that name's kind (BMP's
// 4 GiB, PNG's 31-bit sides), as Save and the export write it: asked before its rows are made.
// False, with the reason in *status, where it does not.
bool ShownPictureFits(const DibImage& picture, int magnification, const char* fileName, FileStatus* status = nullptr);

// The whole picture as a view at the magnification shows it, as rows that the BMP writer makes
// while it writes the file (the shown picture can be m² times as large as the picture, so it
// is never held whole): each picture row and column repeated that many times, so that a
// blanked row is a band as high as the magnification. The rows read `picture`, which must
// outlive them; callers ask ShownPictureFits first.
PictureRowSource ShownPictureRows(const DibImage& picture, bool interlace, int field, int magnification);
