#pragma once

#include "MdiShellApp.h"

// Tessaly's application: the MDI shell with its documents, views and resources, and a list of
// 4 recent files.
class CTessalyApp : public CMdiShellApp {
public:
    CTessalyApp();
};
