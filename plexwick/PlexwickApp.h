#pragma once

#include "MdiShellApp.h"

// Plexwick's application: the MDI shell with its documents, views and resources, and a list of
// 16 recent files.
class CPlexwickApp : public CMdiShellApp {
public:
    CPlexwickApp();
};
