#pragma once

#include "PictureDoc.h"

class CTessalyView;

// A picture opened in Tessaly. The document never changes the picture, and never writes to
// the file it came from.
class CTessalyDoc : public CPictureDoc {
public:
    CTessalyDoc();

    // Writes the active view's processed picture as a BMP; refuses the opened file's own name.
    bool OnSaveDocument(const QString& path) override;

private:
    CTessalyView* ViewToSave() const;
};
