#pragma once

#include <QPoint>
#include <QString>

class DibImage;

// The text of the status bar's pixel pane for the picture pixel under the pointer: its
// position, the source pixel as R G B (with its colour-table index in an 8-bit picture), the
// processed pixel beside it where the view has one, and the source colour in Y U V or Y I Q as
// fractions of full scale, through the shared conversions. Empty outside the picture.
QString DescribePixel(const DibImage& source, const DibImage* processed, QPoint at, bool yiq);

