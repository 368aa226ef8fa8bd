#pragma once

#include "PictureDoc.h"

// A picture opened in Tessaly. The document never changes the picture, and never writes to
// the file it came from: its views save what they show.
class CTessalyDoc : public CPictureDoc {
public:
    CTessalyDoc();
};
