#pragma once

#include "MDIFrameWnd.h"
#include "StatusBar.h"
#include "ToolBar.h"

// The main window of the MDI programs: the MDI frame with its toolbar and status bar.
class CMainFrame : public CMDIFrameWnd {
    Q_OBJECT
public:
    // Overlapped window with caption, system menu, thick frame, minimise and maximise boxes,
    // and the active document's title added to the window title.
    static constexpr unsigned DefaultStyle = 0x00CF8000;

    CMainFrame();

    int OnCreate() override;

    CStatusBar& StatusBar() { return m_statusBar; }
    CToolBar& ToolBar() { return m_toolBar; }

protected:
    // Picture files dropped on the window open as File, Open opens them.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    CStatusBar m_statusBar;
    CToolBar m_toolBar;
};
