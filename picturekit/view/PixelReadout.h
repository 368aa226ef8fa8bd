#pragma once

#include <QPoint>
#include <QString>

class DibImage;

// The text of the status bar's pixel pane for the picture pixel under the pointer: its
// position, the source pixel as R G B (with its colour-table index in an 8-bit picture), the
// processed pixel beside it where the view has one, and the source colour in Y U V or Y I Q as
// fractions of full scale, through the shared conversions. Empty outside the picture.
QString DescribePixel(const DibImage& source, const DibImage* processed, QPoint at, bool yiq);

// A picture of where the processed picture departs from the source, made with a gain.
struct ShownDifference {
    const DibImage& picture;
    int gain;
};

// As above, with the difference picture's pixel after the processed one:
// "3, 2: R 10 G 200 B 30 → R 12 G 199 B 28 (4x difference R 8 G 4 B 8); Y 0.554 …".
QString DescribePixel(const DibImage& source, const DibImage* processed, const ShownDifference& difference, QPoint at,
                      bool yiq);
