#pragma once

// Gives the window that freeglut has made the identity that docks, task bars and window lists
// match it by: the class "dromaly" (WM_CLASS), _NET_WM_PID with WM_CLIENT_MACHINE, and the
// program's icon (_NET_WM_ICON) from the icon theme it is installed with. freeglut sets none of
// them. Call it right after glutCreateWindow, with the window current.
void SetWindowIdentity();
