#include "MdiMainFrame.h"

#include <iterator>
#include <vector>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "CommandIds.h"
#include "FileName.h"
#include "MdiShellResources.h"
#include "WinApp.h"

namespace {

// The message pane, the program's own panes (those its resources name), then the lock keys.
std::vector<int> Indicators()
{
    std::vector<int> ids = {CommandIds::MessagePane};
    for (int pane : PicturePanes::All) {
        if (!AfxGetApp()->Resources().String(pane).isEmpty())
            ids.push_back(pane);
    }
    ids.insert(ids.end(), std::begin(CommandIds::LockKeyIndicators), std::end(CommandIds::LockKeyIndicators));
    return ids;
}

// The local files among what is dragged; other kinds of data are not offered to the readers.
// The names come from the URLs' percent-encoded bytes: toLocalFile would decode a name that is
// not UTF-8 into another one.
QStringList LocalFiles(const QMimeData* data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            files << FileNameText(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
    }
    return files;
}

} // namespace

CMainFrame::CMainFrame()
{
    setAcceptDrops(true);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (!LocalFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    const QStringList files = LocalFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    // Each opens as File, Open would: a file that neither reader takes opens nothing, silently.
    for (const QString& file : files)
        AfxGetApp()->OpenDocumentFile(file);
}

int CMainFrame::OnCreate()
{
    if (CMDIFrameWnd::OnCreate() == -1)
        return -1;
    // A Qt toolbar at the top with tooltips and status-bar prompts, and a status bar at the
    // bottom, are what the Windows bar styles asked for: no style bits are passed.
    if (!m_toolBar.Create(this, CommandIds::ViewToolbar) || !m_toolBar.LoadToolBar(ShellIds::MainFrame))
        return -1;
    const std::vector<int> indicators = Indicators();
    if (!m_statusBar.Create(this, CommandIds::ViewStatusBar) ||
        !m_statusBar.SetIndicators(indicators.data(), int(indicators.size())))
        return -1;
    m_toolBar.EnableDocking(CToolBar::CBRS_ALIGN_ANY);
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks);
    addToolBar(Qt::TopToolBarArea, &m_toolBar);
    return 0;
}
