#include "MainFrame.h"

#include "CommandIds.h"
#include "MdiShellResources.h"

namespace {

// The message pane, then the lock-key indicators.
const int Indicators[] = {CommandIds::MessagePane, CommandIds::IndicatorCaps, CommandIds::IndicatorNum,
                          CommandIds::IndicatorScrl};

constexpr unsigned ToolBarStyle = 0x50002800;
constexpr unsigned StatusBarStyle = 0x50008200;

} // namespace

CMainFrame::CMainFrame() = default;

int CMainFrame::OnCreate()
{
    if (CMDIFrameWnd::OnCreate() == -1)
        return -1;
    if (!m_toolBar.Create(this, ToolBarStyle, CommandIds::ViewToolbar) || !m_toolBar.LoadToolBar(ShellIds::MainFrame))
        return -1;
    if (!m_statusBar.Create(this, StatusBarStyle, CommandIds::ViewStatusBar) ||
        !m_statusBar.SetIndicators(Indicators, int(std::size(Indicators))))
        return -1;
    m_toolBar.SetBarStyle(m_toolBar.GetBarStyle() | CToolBar::CBRS_TOOLTIPS | CToolBar::CBRS_FLYBY |
                          CToolBar::CBRS_SIZE_DYNAMIC);
    m_toolBar.EnableDocking(CToolBar::CBRS_ALIGN_ANY);
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks);
    addToolBar(Qt::TopToolBarArea, &m_toolBar);
    return 0;
}
