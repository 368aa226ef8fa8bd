#pragma once

#include "FrameWnd.h"

// Vorlamp's main window: the menu bar over the one view, with no toolbar and no status bar.
class CMainFrame : public CFrameWnd {
    Q_OBJECT
public:
    CMainFrame();

    int OnCreate() override;
};
