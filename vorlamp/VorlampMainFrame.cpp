/*
 * Creates the frame through CFrameWnd; -1 reports failure, 0 success.
 */
#include "VorlampMainFrame.h"

CMainFrame::CMainFrame() = default;

int CMainFrame::OnCreate()
{
    return CFrameWnd::OnCreate() == -1 ? -1 : 0;
}
