#include "FullScreenSwitch.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "ViewState.h"

namespace {

// Whether the window is full screen now: the topmost state that the switch gave it.
bool fullScreen = false;

// The frame's border width and title height when the window went full screen. A window manager
// takes the frame away in full screen and then reports none, so they are not asked for again on
// the way back: the client would come back as large as its former outer rectangle.
int savedBorder = 0;
int savedHeader = 0;

bool HasWindowManager(Display* display)
{
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &items, &after, &data) == Success &&
                       items == 1;
    if (data)
        XFree(data);
    return found;
}

// Asks the window manager for full screen above the others, or for neither.
void SetWindowManagerState(Display* display, Window window, bool on)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = on ? 1 : 0;
    event.xclient.data.l[1] = long(XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
    event.xclient.data.l[2] = long(XInternAtom(display, "_NET_WM_STATE_ABOVE", False));
    event.xclient.data.l[3] = 1;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

} // namespace

void ToggleFullScreenWindow()
{
    Display* display = glXGetCurrentDisplay();
    const Window window = glXGetCurrentDrawable();
    if (!display || !window)
        return;
    const bool managed = HasWindowManager(display);
    if (fullScreen) {
        fullScreen = false;
        // A managed window's requested place is its frame's outer corner (the default north-west
        // gravity); a window without a frame is placed by its client area.
        const int left = managed ? view.savedLeft : view.savedLeft + savedBorder;
        const int top = managed ? view.savedTop : view.savedTop + savedHeader;
        if (managed)
            SetWindowManagerState(display, window, false);
        XMoveResizeWindow(display, window, left, top, unsigned(view.savedWidth - 2 * savedBorder),
                          unsigned(view.savedHeight - savedHeader - savedBorder));
    } else {
        fullScreen = true;
        savedBorder = glutGet(GLUT_WINDOW_BORDER_WIDTH);
        savedHeader = glutGet(GLUT_WINDOW_HEADER_HEIGHT);
        view.savedLeft = glutGet(GLUT_WINDOW_X) - savedBorder;
        view.savedTop = glutGet(GLUT_WINDOW_Y) - savedHeader;
        view.savedWidth = glutGet(GLUT_WINDOW_WIDTH) + 2 * savedBorder;
        view.savedHeight = glutGet(GLUT_WINDOW_HEIGHT) + savedHeader + savedBorder;
        if (managed) {
            SetWindowManagerState(display, window, true);
        } else {
            // Nobody decorates or stacks windows: cover the screen and go on top.
            const int screen = DefaultScreen(display);
            XMoveResizeWindow(display, window, 0, 0, unsigned(DisplayWidth(display, screen)),
                              unsigned(DisplayHeight(display, screen)));
            XRaiseWindow(display, window);
        }
    }
    XFlush(display);
}
