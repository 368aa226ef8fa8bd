#include "FrameWnd.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include "CommandIds.h"
#include "Document.h"
#include "RecentFileList.h"
#include "Resources.h"
#include "StatusBar.h"
#include "View.h"
#include "WinApp.h"

CFrameWnd::CFrameWnd()
{
    // Key presses for any widget of this window pass here first (see eventFilter).
    qApp->installEventFilter(this);
}

CFrameWnd::~CFrameWnd()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

int CFrameWnd::DisabledAcceleratorCommand(const QKeySequence& key) const
{
    const auto found = std::find_if(m_actions.begin(), m_actions.end(), [&key](const auto& entry) {
        return !entry.second->isEnabled() && entry.second->shortcuts().contains(key);
    });
    return found == m_actions.end() ? 0 : found->first;
}

bool CFrameWnd::eventFilter(QObject* watched, QEvent* event)
{
    // Qt passes the key of a disabled action on to the focus widget (Up would scroll a view
    // while Next Field is greyed): a key that an accelerator defines is the accelerator's,
    // enabled or not. Its command runs if it has become enabled since the action was updated.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        const QKeySequence key(static_cast<QKeyEvent*>(event)->keyCombination());
        if (const int id = DisabledAcceleratorCommand(key)) {
            RouteCommand(id);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

const MessageMap* CFrameWnd::GetMessageMap() const
{
    static const MessageMap map{
        CCmdTarget::GetMessageMap(),
        {
            OnCommandRange(CommandIds::ViewToolbar, CommandIds::ViewStatusBar, &CFrameWnd::OnBarCheck),
            OnUpdateRange(CommandIds::ViewToolbar, CommandIds::ViewStatusBar, &CFrameWnd::OnUpdateControlBarMenu),
        }};
    return &map;
}

bool CFrameWnd::LoadFrame(int resourceId, unsigned style)
{
    const ResourceSet& resources = AfxGetApp()->Resources();
    m_resourceId = resourceId;
    m_style = style;
    // A document template string starts with the window title.
    m_strTitle = resources.String(resourceId).section(QLatin1Char('\n'), 0, 0);
    setWindowTitle(m_strTitle);
    if (const auto icon = resources.icons.find(resourceId); icon != resources.icons.end())
        setWindowIcon(QIcon(QPixmap(icon->second))); // one loaded picture per file, as for child frames
    if (const auto accelerators = resources.accelerators.find(resourceId);
        accelerators != resources.accelerators.end()) {
        std::map<int, QList<QKeySequence>> keys;
        for (const Accelerator& accelerator : accelerators->second)
            keys[accelerator.id].append(QKeySequence(accelerator.key));
        for (const auto& [id, sequences] : keys)
            ActionFor(id)->setShortcuts(sequences);
    }
    ShowMenu(resourceId);
    return OnCreate() != -1;
}

int CFrameWnd::OnCreate()
{
    return 0;
}

CView* CFrameWnd::GetActiveView() const
{
    return qobject_cast<CView*>(centralWidget());
}

CDocument* CFrameWnd::GetActiveDocument() const
{
    CView* view = GetActiveView();
    return view ? view->GetDocument() : nullptr;
}

CCmdTarget* CFrameWnd::ActiveCommandTarget() const
{
    return GetActiveView();
}

bool CFrameWnd::OnCmdMsg(int id, CmdRequest request, CCmdUI* ui)
{
    if (CCmdTarget* target = ActiveCommandTarget(); target && target->OnCmdMsg(id, request, ui))
        return true;
    if (DispatchToOwnMap(id, request, ui))
        return true;
    return AfxGetApp()->OnCmdMsg(id, request, ui);
}

CCmdUI CFrameWnd::QueryCommand(int id)
{
    CCmdUI ui(id);
    OnCmdMsg(id, CmdRequest::Update, &ui);
    // An item that no update handler enabled or disabled is enabled when some target runs it.
    if (!ui.m_bEnableChanged)
        ui.m_bEnabled = OnCmdMsg(id, CmdRequest::Probe, nullptr);
    return ui;
}

void CFrameWnd::RouteCommand(int id)
{
    if (QueryCommand(id).m_bEnabled)
        OnCmdMsg(id, CmdRequest::Run, nullptr);
    DelayUpdateCommandUI();
}

void CFrameWnd::UpdateCommandUI()
{
    m_updatePending = false;
    for (const auto& [id, action] : m_actions) {
        const CCmdUI ui = QueryCommand(id);
        action->setEnabled(ui.m_bEnabled);
        if (ui.m_bCheckChanged) {
            action->setCheckable(true);
            action->setChecked(ui.m_nCheck != 0);
        } else if (action->isCheckable()) {
            action->setChecked(false);
        }
    }
    UpdateStatusPanes();
}

void CFrameWnd::UpdateStatusPanes()
{
    // The program's own status panes say what the active view's update handlers give them, and
    // nothing where none does (a pane that the program sets directly is emptied until it sets
    // it again).
    // (QMainWindow::statusBar would make a status bar where there is none.)
    for (const auto& [barId, widget] : m_bars) {
        auto* bar = qobject_cast<CStatusBar*>(widget);
        for (int id : bar ? bar->InformationPanes() : std::vector<int>()) {
            const CCmdUI ui = QueryCommand(id);
            bar->SetPaneText(id, ui.m_bTextChanged ? ui.m_strText : QString());
        }
    }
}

void CFrameWnd::DelayUpdateCommandUI()
{
    if (m_updatePending)
        return;
    m_updatePending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_updatePending)
            UpdateCommandUI();
    });
}

void CFrameWnd::ResizeWithinScreen(QSize wanted)
{
    m_bHeldToScreen = true;
    const QSize decoration = frameGeometry().size() - size();
    resize(wanted.boundedTo(screen()->availableGeometry().size() - decoration));
}

void CFrameWnd::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_bHeldToScreen)
        QTimer::singleShot(0, this, [this] { HoldToScreen(); });
}

void CFrameWnd::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    // A window manager frames the window after it shows, and moves it as it does.
    if (m_bHeldToScreen && isVisible())
        QTimer::singleShot(0, this, [this] { HoldToScreen(); });
}

void CFrameWnd::HoldToScreen()
{
    if (!m_bHeldToScreen)
        return;
    const QRect available = screen()->availableGeometry();
    const QSize decoration = frameGeometry().size() - size();
    // Once the decoration is known the window is where it belongs; without a window manager
    // there is none, and the window is held to the screen whenever it moves.
    if (!decoration.isEmpty())
        m_bHeldToScreen = false;
    const QSize held = size().boundedTo(available.size() - decoration);
    if (held != size()) {
        resize(held);
        OnHeldToScreen();
    }
    const QRect frame = frameGeometry();
    if (!available.contains(frame)) {
        const auto into = [](int low, int high, int from, int to) {
            return std::max(low - from, std::min(0, high - to));
        };
        move(pos() + QPoint(into(available.left(), available.right(), frame.left(), frame.right()),
                            into(available.top(), available.bottom(), frame.top(), frame.bottom())));
    }
}

QAction* CFrameWnd::ActionFor(int id)
{
    if (const auto found = m_actions.find(id); found != m_actions.end())
        return found->second;
    const ResourceSet& resources = AfxGetApp()->Resources();
    auto* action = new QAction(this);
    action->setStatusTip(resources.Prompt(id));
    if (const QString tip = resources.Tooltip(id); !tip.isEmpty())
        action->setToolTip(tip);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [this, id] { RouteCommand(id); });
    addAction(action); // accelerators work whatever menu is shown
    m_actions[id] = action;
    return action;
}

void CFrameWnd::ShowMenu(int menuId)
{
    const ResourceSet& resources = AfxGetApp()->Resources();
    const auto menu = resources.menus.find(menuId);
    if (menu == resources.menus.end() || menuId == m_menuId)
        return;
    m_menuId = menuId;
    // The bar owns the menus that addMenu made and keeps them after clear(), one set per change
    // of document type. They go with their entries, later: a command of one of them may be what
    // changes the menu.
    const QList<QAction*> entries = menuBar()->actions();
    menuBar()->clear();
    for (QAction* entry : entries) {
        if (QMenu* old = entry->menu())
            old->deleteLater();
    }
    for (const MenuItem& popup : menu->second) {
        QMenu* submenu = menuBar()->addMenu(popup.text);
        AddMenuItems(submenu, popup.children);
    }
    DelayUpdateCommandUI();
}

void CFrameWnd::AddMenuItems(QMenu* menu, const std::vector<MenuItem>& items)
{
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        OnMenuAboutToShow(menu);
        UpdateCommandUI();
    });
    for (const MenuItem& item : items) {
        if (item.IsSeparator()) {
            menu->addSeparator();
        } else if (item.IsPopup()) {
            AddMenuItems(menu->addMenu(item.text), item.children);
        } else {
            QAction* action = ActionFor(item.id);
            action->setText(item.text);
            menu->addAction(action);
            if (item.id == CommandIds::FileMru1)
                menu->setProperty("recentFiles", true);
        }
    }
}

void CFrameWnd::OnMenuAboutToShow(QMenu* menu)
{
    if (menu->property("recentFiles").toBool())
        BuildRecentFileItems(menu);
}

void CFrameWnd::BuildRecentFileItems(QMenu* menu)
{
    // The list stands in the place of the first entry; the others follow it.
    CRecentFileList* recent = AfxGetApp()->RecentFiles();
    const QStringList files = recent ? recent->Files() : QStringList();
    QAction* first = ActionFor(CommandIds::FileMru1);
    for (int i = 1; i <= CommandIds::FileMruLast - CommandIds::FileMru1; ++i) {
        if (const auto found = m_actions.find(CommandIds::FileMru1 + i); found != m_actions.end())
            menu->removeAction(found->second);
    }
    if (files.isEmpty()) {
        first->setText(QStringLiteral("Recent File"));
        return;
    }
    QAction* before = nullptr;
    const QList<QAction*> actions = menu->actions();
    const int at = actions.indexOf(first);
    if (at >= 0 && at + 1 < actions.size())
        before = actions[at + 1];
    for (int i = 0; i < files.size(); ++i) {
        QAction* action = ActionFor(CommandIds::FileMru1 + i);
        action->setText(NumberedMenuText(i + 1, files[i]));
        if (i > 0)
            menu->insertAction(before, action);
    }
}

void CFrameWnd::RegisterBar(int id, QWidget* bar)
{
    m_bars[id] = bar;
}

void CFrameWnd::OnBarCheck(int id)
{
    if (const auto bar = m_bars.find(id); bar != m_bars.end())
        bar->second->setVisible(!bar->second->isVisible());
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI& ui)
{
    const auto bar = m_bars.find(ui.m_nID);
    if (bar == m_bars.end()) {
        ui.Enable(false);
        return;
    }
    ui.SetCheck(bar->second->isVisibleTo(this) ? 1 : 0);
}

void CFrameWnd::OnUpdateFrameTitle()
{
    CDocument* document = GetActiveDocument();
    if ((m_style & FWS_ADDTOTITLE) && document && (m_style & FWS_PREFIXTITLE))
        setWindowTitle(document->GetTitle() + QStringLiteral(" - ") + m_strTitle);
    else if ((m_style & FWS_ADDTOTITLE) && document)
        setWindowTitle(m_strTitle + QStringLiteral(" - ") + document->GetTitle());
    else
        setWindowTitle(m_strTitle);
}
