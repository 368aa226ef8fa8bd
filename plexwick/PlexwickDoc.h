#pragma once

#include "PictureDoc.h"

// A picture opened in Plexwick: read once, never changed, never written back.
class CPlexwickDoc : public CPictureDoc {
public:
    CPlexwickDoc();
};
