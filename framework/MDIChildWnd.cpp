#include "MDIChildWnd.h"

#include "View.h"

CMDIChildWnd::CMDIChildWnd()
{
    setAttribute(Qt::WA_DeleteOnClose);
}

CView* CMDIChildWnd::GetActiveView() const
{
    return qobject_cast<CView*>(widget());
}

bool CMDIChildWnd::OnCmdMsg(int id, CmdRequest request, CCmdUI* ui)
{
    CView* view = GetActiveView();
    return (view && view->OnCmdMsg(id, request, ui)) || DispatchToOwnMap(id, request, ui);
}
