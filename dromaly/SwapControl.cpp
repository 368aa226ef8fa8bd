/*
 * Asks GLX to tie buffer swaps to the display's refresh, trying the EXT extension before the MESA
 * one. It works on the current display and drawable, so a context must be current when it is
 * called.
 */
#include "SwapControl.h"

#include <cstring>

#include <GL/glx.h>
#include <GL/glxext.h>

namespace {

// Whether the space-separated list names the extension as a whole word.
bool Lists(const char* extensions, const char* name)
{
    const std::size_t length = std::strlen(name);
    for (const char* at = extensions; at && (at = std::strstr(at, name)) != nullptr; at += length) {
        // A name may also be part of a longer one: GLX_EXT_swap_control begins
        // GLX_EXT_swap_control_tear, where the next character is an underscore, so the search goes
        // on. The start is tested first so that at[-1] is never read before the list.
        const bool starts = at == extensions || at[-1] == ' ';
        const bool ends = at[length] == ' ' || at[length] == '\0';
        if (starts && ends)
            return true;
    }
    return false;
}

template <typename Function>
Function Lookup(const char* name)
{
    return reinterpret_cast<Function>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

} // namespace

bool SwapOnRefresh()
{
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (!display || !drawable)
        return false;
    const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    if (Lists(extensions, "GLX_EXT_swap_control")) {
        if (const auto setInterval = Lookup<PFNGLXSWAPINTERVALEXTPROC>("glXSwapIntervalEXT")) {
            setInterval(display, drawable, 1);
            // The EXT function returns nothing, so having called it counts as success.
            return true;
        }
    }
    if (Lists(extensions, "GLX_MESA_swap_control")) {
        // The MESA function reports success as 0.
        if (const auto setInterval = Lookup<PFNGLXSWAPINTERVALMESAPROC>("glXSwapIntervalMESA"))
            return setInterval(1) == 0;
    }
    return false;
}
