#pragma once

#include <QString>

#include "formats/ColourSpaceConversion.h"
#include "picture/DibImage.h"
#include "Document.h"

// A picture opened in one of the MDI programs. The picture is read once and never changed;
// nothing marks the document modified, and the document never writes to its file.
class CPictureDoc : public CDocument {
public:
    CPictureDoc();

    bool OnOpenDocument(const QString& path) override;

    const DibImage& Picture() const { return m_image; }
    // What the picture's colours were converted from on load ("Display P3"); empty when its
    // file said nothing or said sRGB.
    QString ConvertedFrom() const;

protected:
    DibImage m_image;

private:
    ColourConversion m_conversion;
};
