#pragma once

#include <QAction>

#include "FrameWnd.h"

// Commands as a user gives them to a program's main window, and the states a user sees.

// Routed as a menu item routes it, then every item's state brought up to date.
inline void RouteAndUpdate(CFrameWnd& frame, int id)
{
    frame.RouteCommand(id);
    frame.UpdateCommandUI();
}

inline bool IsChecked(CFrameWnd& frame, int id)
{
    frame.UpdateCommandUI();
    return frame.ActionFor(id)->isChecked();
}

inline bool IsEnabled(CFrameWnd& frame, int id)
{
    frame.UpdateCommandUI();
    return frame.ActionFor(id)->isEnabled();
}
