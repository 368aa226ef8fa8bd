/*
 * Gives the system menu its status-bar prompts once, at construction, and looks up the held view
 * afresh for each command.
 */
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
    // Closing destroys the window instead of hiding it; the frame's AddChild waits for the
    // destroyed signal to refresh its menu and title.
    setAttribute(Qt::WA_DeleteOnClose);
    CWinApp* app = AfxGetApp();
    if (QMenu* menu = systemMenu(); menu && app) {
        for (QAction* action : menu->actions()) {
            // The text must match exactly, ampersand included; an item with any other text keeps
            // the status tip it had.
            if (const auto found = SystemMenuPrompts().find(action->text()); found != SystemMenuPrompts().end())
                action->setStatusTip(app->Resources().String(found->second));
        }
    }
}

CView* CMDIChildWnd::GetActiveView() const
{
    return qobject_cast<CView*>(widget());
}

bool CMDIChildWnd::OnCmdMsg(int id, CmdRequest request, CCmdUI* ui)
{
    CView* view = GetActiveView();
    // A false result lets the main frame try its own map, then the application.
    return (view && view->OnCmdMsg(id, request, ui)) || DispatchToOwnMap(id, request, ui);
}
