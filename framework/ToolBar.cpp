/*
 * Builds a toolbar whose buttons are the frame's own command actions, in the order that a toolbar
 * resource lists them. Create must come before LoadToolBar, which takes the actions from the frame
 * that Create stored and returns false without one.
 */
#include "ToolBar.h"

#include <QAction>
#include <QIcon>

#include "FrameWnd.h"
#include "Resources.h"
#include "WinApp.h"

CToolBar::CToolBar() = default;

bool CToolBar::Create(CFrameWnd* parent, int id)
{
    m_frame = parent;
    setParent(parent);
    setObjectName(QStringLiteral("toolbar%1").arg(id));
    setWindowTitle(QStringLiteral("Standard"));
    setIconSize(QSize(16, 15));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    parent->RegisterBar(id, this);
    return true;
}

bool CToolBar::LoadToolBar(int resourceId)
{
    const ResourceSet& resources = AfxGetApp()->Resources();
    const auto found = resources.toolbars.find(resourceId);
    if (found == resources.toolbars.end() || !m_frame)
        return false;
    for (int id : found->second.buttons) {
        // Id 0 stands for a gap between groups, not for a command.
        if (id == 0) {
            addSeparator();
            continue;
        }
        QAction* action = m_frame->ActionFor(id);
        // Without an image in the resource, the action keeps whatever icon it had.
        if (const auto image = found->second.images.find(id); image != found->second.images.end())
            action->setIcon(QIcon(image->second));
        addAction(action);
    }
    return true;
}

void CToolBar::EnableDocking(unsigned sides)
{
    setMovable(sides != 0);
    setFloatable(sides != 0);
    setAllowedAreas(sides ? Qt::AllToolBarAreas : Qt::NoToolBarArea);
}
