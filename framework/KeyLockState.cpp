#include "KeyLockState.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>

KeyLockState KeyLockState::Current()
{
    KeyLockState state;
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    unsigned indicators = 0;
    if (!display || XkbGetIndicatorState(display, XkbUseCoreKbd, &indicators) != Success)
        return state;
    // The core keyboard's first three indicators: Caps Lock, Num Lock, Scroll Lock.
    state.caps = indicators & 0x1;
    state.num = indicators & 0x2;
    state.scroll = indicators & 0x4;
    return state;
}
