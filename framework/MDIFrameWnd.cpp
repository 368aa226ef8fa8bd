#include "MDIFrameWnd.h"

#include <algorithm>
#include <vector>

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLayout>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>

#include "CommandIds.h"
#include "DocTemplate.h"
#include "Document.h"
#include "MDIChildWnd.h"
#include "Resources.h"
#include "View.h"
#include "WinApp.h"

namespace {

// The Window menu numbers this many windows; More Windows lists them all.
constexpr int ListedWindows = 9;

// The windows the menu lists: the first nine, the active one in the ninth place when it comes
// later, so that the checked window is always among them.
QList<QMdiSubWindow*> WindowsForMenu(const QList<QMdiSubWindow*>& windows, QMdiSubWindow* active)
{
    QList<QMdiSubWindow*> listed = windows.mid(0, ListedWindows);
    if (active && windows.size() > ListedWindows && !listed.contains(active))
        listed.back() = active;
    return listed;
}

} // namespace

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
    static const MessageMap map{
        CFrameWnd::GetMessageMap(),
        {
            OnCommand(CommandIds::WindowNew, &CMDIFrameWnd::OnWindowNew),
            OnCommandRange(CommandIds::WindowArrange, CommandIds::WindowTileVert, &CMDIFrameWnd::OnMDIWindowCmd),
        }};
    return &map;
}

void CMDIFrameWnd::AddChild(CMDIChildWnd* child)
{
    if (m_mdiArea->subWindowList().isEmpty())
        m_nextPlace = QPoint();
    m_mdiArea->addSubWindow(child);
    FitToView(child);
    child->move(NextPlace(child));
    // After a child has gone, once the area has settled on the next active window.
    connect(child, &QObject::destroyed, this, [this] { QTimer::singleShot(0, this, [this] { OnActivated(); }); });
    // Qt adds the window's title to the frame's while it is maximised and takes it away after.
    // (Its state also tells whether it is active, which leaves the title alone.)
    connect(child, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
        if ((before ^ now) & Qt::WindowMaximized)
            QTimer::singleShot(0, this, [this] { OnUpdateFrameTitle(); });
    });
    child->show();
    m_mdiArea->setActiveSubWindow(child);
    OnActivated();
}

void CMDIFrameWnd::FitToView(CMDIChildWnd* child)
{
    // A new window shows its whole drawing, within a comfortable minimum and the area.
    CView* view = child->GetActiveView();
    if (!view)
        return;
    view->EnsureInitialUpdate();
    const QSize ideal = view->IdealSize();
    if (ideal.isEmpty())
        return;
    const QMargins frame = child->contentsMargins();
    const QSize decoration(frame.left() + frame.right(), frame.top() + frame.bottom());
    child->resize((ideal.expandedTo(QSize(320, 240)) + decoration).boundedTo(AreaSize()));
}

QSize CMDIFrameWnd::AreaSize() const
{
    if (isVisible())
        return m_mdiArea->viewport()->size();
    // Before the frame is first shown its layout has not run: run it to learn the area's size.
    if (layout())
        layout()->activate();
    return m_mdiArea->contentsRect().size();
}

QPoint CMDIFrameWnd::NextPlace(CMDIChildWnd* child)
{
    // One title bar down and right of the last window, as Windows cascades them.
    const int step = std::max(1, child->contentsMargins().top());
    const QRect area(QPoint(0, 0), AreaSize());
    QPoint place = m_nextPlace;
    if (!area.contains(QRect(place, child->size())))
        place = QPoint(0, 0);
    m_nextPlace = place + QPoint(step, step);
    return place;
}

void CMDIFrameWnd::OnHeldToScreen()
{
    if (layout())
        layout()->activate();
    const QSize area = m_mdiArea->contentsRect().size();
    for (QMdiSubWindow* window : m_mdiArea->subWindowList()) {
        if (window->isMinimized() || window->isMaximized())
            continue;
        window->resize(window->size().boundedTo(area));
        const QPoint over = window->geometry().bottomRight() - QPoint(area.width() - 1, area.height() - 1);
        window->move(window->pos() - QPoint(std::max(0, over.x()), std::max(0, over.y())));
    }
}

void CMDIFrameWnd::Cascade()
{
    // Back to the area's origin first (the windows move with it), so the cascade starts where
    // the user sees; each window keeps its size as far as the area holds it.
    m_mdiArea->horizontalScrollBar()->setValue(0);
    m_mdiArea->verticalScrollBar()->setValue(0);
    m_nextPlace = QPoint();
    QMdiSubWindow* active = m_mdiArea->currentSubWindow();
    std::vector<CMDIChildWnd*> children;
    for (QMdiSubWindow* window : m_mdiArea->subWindowList(QMdiArea::StackingOrder)) {
        auto* child = qobject_cast<CMDIChildWnd*>(window);
        if (child && !child->isMinimized())
            children.push_back(child);
    }
    // Every title bar stays in sight: a window that would reach past the area from its place in
    // the cascade is made that much smaller (windows as tall as the area, after Tile, would
    // otherwise all go back to the origin on top of each other).
    int index = 0;
    for (CMDIChildWnd* child : children) {
        if (child->isMaximized())
            child->showNormal();
        const int step = std::max(1, child->contentsMargins().top());
        const int behind = int(children.size()) - 1;
        const QSize room = AreaSize() - QSize(step * behind, step * behind);
        child->resize(child->size().boundedTo(room.expandedTo(QSize(step, step))));
        child->move(QPoint(step * index, step * index));
        ++index;
        m_nextPlace = QPoint(step * index, step * index);
        child->raise();
    }
    if (active)
        m_mdiArea->setActiveSubWindow(active);
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const
{
    // Qt has no active window in the area while another program has the focus; the last one
    // stays the program's active window all the same, for its menu, title and commands.
    return qobject_cast<CMDIChildWnd*>(m_mdiArea->currentSubWindow());
}

void CMDIFrameWnd::ActivateView(CView* view)
{
    if (auto* child = qobject_cast<CMDIChildWnd*>(view->parentWidget()))
        m_mdiArea->setActiveSubWindow(child);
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
    // Qt reports an activation when the program gains or loses the focus too: the menu and the
    // title (which a view may have set) change only with the active document window.
    CMDIChildWnd* child = MDIGetActive();
    if (child != m_pShownChild || (child != nullptr) != m_bShowingChild) {
        m_pShownChild = child;
        m_bShowingChild = child != nullptr;
        ShowMenu(child && child->TemplateId() ? child->TemplateId() : ResourceId());
        OnUpdateFrameTitle();
    }
    DelayUpdateCommandUI();
}

void CMDIFrameWnd::OnUpdateFrameTitle()
{
    CMDIChildWnd* child = MDIGetActive();
    if (!child || !child->isMaximized() || !(m_style & FWS_ADDTOTITLE)) {
        CFrameWnd::OnUpdateFrameTitle();
        return;
    }
    // Qt leaves a title alone that already ends with the maximised window's in brackets.
    setWindowTitle(QStringLiteral("%1 - [%2]").arg(m_strTitle, child->windowTitle()));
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
        Cascade();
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
    const QList<QMdiSubWindow*> listed = WindowsForMenu(windows, m_mdiArea->currentSubWindow());
    for (int i = 0; i < listed.size(); ++i) {
        QMdiSubWindow* window = listed[i];
        QAction* action = menu->addAction(NumberedMenuText(i + 1, window->windowTitle()));
        action->setCheckable(true);
        action->setChecked(window == m_mdiArea->currentSubWindow());
        action->setStatusTip(AfxGetApp()->Resources().String(CommandIds::MdiChildPrompt));
        connect(action, &QAction::triggered, this, [this, window] { m_mdiArea->setActiveSubWindow(window); });
        m_windowListActions.push_back(action);
    }
    if (windows.size() > ListedWindows) {
        QAction* more = menu->addAction(QStringLiteral("&More Windows..."));
        more->setStatusTip(AfxGetApp()->Resources().String(CommandIds::MdiMoreWindowsPrompt));
        connect(more, &QAction::triggered, this, [this] { ChooseFromAllWindows(); });
        m_windowListActions.push_back(more);
    }
}

void CMDIFrameWnd::ChooseFromAllWindows()
{
    // A window may close while the dialog runs.
    QList<QPointer<QMdiSubWindow>> windows;
    for (QMdiSubWindow* window : m_mdiArea->subWindowList())
        windows.push_back(window);
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Select Window"));
    auto* list = new QListWidget(&dialog);
    for (const QPointer<QMdiSubWindow>& window : windows)
        list->addItem(window->windowTitle());
    list->setCurrentRow(int(windows.indexOf(m_mdiArea->currentSubWindow())));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int row = list->currentRow();
    if (row >= 0 && row < windows.size() && windows[row])
        m_mdiArea->setActiveSubWindow(windows[row]);
}
