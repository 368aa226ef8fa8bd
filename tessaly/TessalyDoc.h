#pragma once

#include "DibImage.h"
#include "Document.h"

class CTessalyView;

// A picture opened in Tessaly. The document never changes the picture, and never writes to
// the file it came from.
class CTessalyDoc : public CDocument {
public:
    CTessalyDoc();

    bool OnOpenDocument(const QString& path) override;
    // Writes the active view's processed picture as a BMP; refuses the opened file's own name.
    bool OnSaveDocument(const QString& path) override;

    const DibImage& Picture() const { return m_image; }

private:
    CTessalyView* ViewToSave() const;

    DibImage m_image;
};
