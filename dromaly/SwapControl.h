#pragma once

// Asks the current GLX drawable to swap its buffers on the display's refresh, through
// GLX_EXT_swap_control or else GLX_MESA_swap_control; true when the driver offers one and
// takes the request.
bool SwapOnRefresh();
