#include "MDIChildWnd.h"

#include <map>

#include <QAction>
#include <QMenu>

#include "CommandIds.h"
#include "Resources.h"
#include "View.h"
#include "WinApp.h"

namespace {

// Qt's system-menu items, by their text, and the prompt each one shows in the status bar.
const std::map<QString, int>& SystemMenuPrompts()
{
    static const std::map<QString, int> prompts = {
        {QStringLiteral("&Restore"), CommandIds::SysRestorePrompt},
        {QStringLiteral("&Move"), CommandIds::SysMovePrompt},
        {QStringLiteral("&Size"), CommandIds::SysSizePrompt},
        {QStringLiteral("Mi&nimize"), CommandIds::SysMinimizePrompt},
        {QStringLiteral("Ma&ximize"), CommandIds::SysMaximizePrompt},
        {QStringLiteral("&Close"), CommandIds::SysClosePrompt},
    };
    return prompts;
}

} // namespace

CMDIChildWnd::CMDIChildWnd()
{
    setAttribute(Qt::WA_DeleteOnClose);
    CWinApp* app = AfxGetApp();
    if (QMenu* menu = systemMenu(); menu && app) {
        for (QAction* action : menu->actions()) {
            if (const auto found = SystemMenuPrompts().find(action->text()); found != SystemMenuPrompts().end())
                action->setStatusTip(app->Resources().String(found->second));
            // Every window's Close had Ctrl+F4, so with two windows open the key was ambiguous
            // and did nothing; the frame's accelerator (ChildClose) has it now, and the menu
            // still names it.
            if (const QKeySequence key = action->shortcut(); !key.isEmpty()) {
                action->setShortcuts({});
                action->setText(action->text() + QLatin1Char('\t') + key.toString(QKeySequence::NativeText));
            }
        }
    }
}

CView* CMDIChildWnd::GetActiveView() const
{
    return qobject_cast<CView*>(widget());
}

const MessageMap* CMDIChildWnd::GetMessageMap() const
{
    static const MessageMap map{CCmdTarget::GetMessageMap(),
                                {
                                    OnCommand(CommandIds::ChildClose, &CMDIChildWnd::OnChildClose),
                                }};
    return &map;
}

void CMDIChildWnd::OnChildClose()
{
    close();
}

bool CMDIChildWnd::OnCmdMsg(int id, CmdRequest request, CCmdUI* ui)
{
    CView* view = GetActiveView();
    // A false result lets the main frame try its own map, then the application.
    return (view && view->OnCmdMsg(id, request, ui)) || DispatchToOwnMap(id, request, ui);
}
