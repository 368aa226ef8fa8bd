#include "MDIFrameWnd.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QTimer>

#include "CommandIds.h"
#include "DocTemplate.h"
#include "Document.h"
#include "MDIChildWnd.h"
#include "View.h"

CMDIFrameWnd::CMDIFrameWnd() : m_mdiArea(new QMdiArea(this))
{
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdiArea);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this] { OnActivated(); });
}

CMDIFrameWnd::~CMDIFrameWnd()
{
    // The area hides and destroys its windows as the frame goes: no activation may reach it.
    m_mdiArea->disconnect(this);
    for (QMdiSubWindow* window : m_mdiArea->subWindowList())
        window->disconnect(this);
}

const MessageMap* CMDIFrameWnd::GetMessageMap() const
{
    static const MessageMap map{CFrameWnd::GetMessageMap(),
                                {
                                    OnCommand(CommandIds::WindowNew, &CMDIFrameWnd::OnWindowNew),
                                    OnCommandRange(CommandIds::WindowArrange, CommandIds::WindowTileVert,
                                                   &CMDIFrameWnd::OnMDIWindowCmd),
                                }};
    return &map;
}

void CMDIFrameWnd::AddChild(CMDIChildWnd* child)
{
    m_mdiArea->addSubWindow(child);
    FitToView(child);
    // After a child has gone, once the area has settled on the next active window.
    connect(child, &QObject::destroyed, this, [this] { QTimer::singleShot(0, this, [this] { OnActivated(); }); });
    child->show();
    m_mdiArea->setActiveSubWindow(child);
    OnActivated();
}

void CMDIFrameWnd::FitToView(CMDIChildWnd* child)
{
    // A new window is as large as its drawing, within a comfortable minimum and the area.
    CView* view = child->GetActiveView();
    if (!view)
        return;
    view->EnsureInitialUpdate();
    const QSize ideal = view->IdealSize();
    if (ideal.isEmpty())
        return;
    const QSize decoration = child->sizeHint() - view->sizeHint();
    // Before the frame is first shown its area has no size yet: estimate it from the frame.
    const QSize area = isVisible() ? m_mdiArea->viewport()->size() : size() - QSize(24, 140);
    const QSize wanted = ideal.expandedTo(QSize(320, 240)) + decoration.expandedTo(QSize(8, 30));
    child->resize(wanted.boundedTo(area * 9 / 10));
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const
{
    return qobject_cast<CMDIChildWnd*>(m_mdiArea->activeSubWindow());
}

CView* CMDIFrameWnd::GetActiveView() const
{
    CMDIChildWnd* child = MDIGetActive();
    return child ? child->GetActiveView() : nullptr;
}

CCmdTarget* CMDIFrameWnd::ActiveCommandTarget() const
{
    return MDIGetActive();
}

void CMDIFrameWnd::OnActivated()
{
    CMDIChildWnd* child = MDIGetActive();
    ShowMenu(child && child->TemplateId() ? child->TemplateId() : ResourceId());
    OnUpdateFrameTitle();
    DelayUpdateCommandUI();
}

void CMDIFrameWnd::OnWindowNew()
{
    CDocument* document = GetActiveDocument();
    auto* multi = document ? dynamic_cast<CMultiDocTemplate*>(document->GetDocTemplate()) : nullptr;
    if (multi)
        multi->CreateNewFrame(document);
}

void CMDIFrameWnd::OnMDIWindowCmd(int id)
{
    switch (id) {
    case CommandIds::WindowCascade:
        m_mdiArea->cascadeSubWindows();
        break;
    case CommandIds::WindowTileHorz:
    case CommandIds::WindowTileVert:
        m_mdiArea->tileSubWindows();
        break;
    case CommandIds::WindowArrange: {
        // Minimised windows in a row along the bottom of the area.
        int x = 0;
        for (QMdiSubWindow* window : m_mdiArea->subWindowList()) {
            if (!window->isMinimized())
                continue;
            window->move(x, m_mdiArea->viewport()->height() - window->height());
            x += window->width();
        }
        break;
    }
    default:
        break;
    }
}

void CMDIFrameWnd::OnMenuAboutToShow(QMenu* menu)
{
    CFrameWnd::OnMenuAboutToShow(menu);
    if (menu->actions().contains(ActionFor(CommandIds::WindowNew)))
        BuildWindowList(menu);
}

void CMDIFrameWnd::BuildWindowList(QMenu* menu)
{
    for (QAction* action : m_windowListActions) {
        menu->removeAction(action);
        action->deleteLater();
    }
    m_windowListActions.clear();
    const QList<QMdiSubWindow*> windows = m_mdiArea->subWindowList();
    if (windows.isEmpty())
        return;
    m_windowListActions.push_back(menu->addSeparator());
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* window = windows[i];
        QAction* action = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(window->windowTitle()));
        action->setCheckable(true);
        action->setChecked(window == m_mdiArea->activeSubWindow());
        connect(action, &QAction::triggered, this, [this, window] { m_mdiArea->setActiveSubWindow(window); });
        m_windowListActions.push_back(action);
    }
}
