#pragma once

#include "picture/DibImage.h"
#include "Document.h"

// A picture opened in one of the MDI programs. The picture is read once and never changed;
// nothing marks the document modified, and the document never writes to its file.
class CPictureDoc : public CDocument {
public:
    CPictureDoc();

    bool OnOpenDocument(const QString& path) override;

    const DibImage& Picture() const { return m_image; }

protected:
    DibImage m_image;
};
