#include "MainFrame.h"

#include "CommandIds.h"
#include "MdiShellResources.h"

namespace {

// The message pane, then the lock-key indicators.
const int Indicators[] = {CommandIds::MessagePane, CommandIds::IndicatorCaps, CommandIds::IndicatorNum,
                          CommandIds::IndicatorScrl};

} // namespace

CMainFrame::CMainFrame() = default;

int CMainFrame::OnCreate()
{
    if (CMDIFrameWnd::OnCreate() == -1)
        return -1;
    // A Qt toolbar at the top with tooltips and status-bar prompts, and a status bar at the
    // bottom, are what the Windows bar styles asked for: no style bits are passed.
    if (!m_toolBar.Create(this, CommandIds::ViewToolbar) || !m_toolBar.LoadToolBar(ShellIds::MainFrame))
        return -1;
    if (!m_statusBar.Create(this, CommandIds::ViewStatusBar) ||
        !m_statusBar.SetIndicators(Indicators, int(std::size(Indicators))))
        return -1;
    m_toolBar.EnableDocking(CToolBar::CBRS_ALIGN_ANY);
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks);
    addToolBar(Qt::TopToolBarArea, &m_toolBar);
    return 0;
}
