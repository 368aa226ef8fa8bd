#pragma once

// SIGINT and SIGTERM end Skellion in every state. Left to SDL, they only queue SDL_QUIT, which
// nothing reads while a Qt message box or the file dialog runs its loop; left to their default
// action, they would end a full-screen run without giving the desktop its display mode back.
// So the handler only wakes a watcher thread. The watcher posts the close request, which the
// SDL loop answers as Esc (the display given back, the timing report), and queues the end on
// Qt's loop, which any modal loop runs: the display given back, then the signal raised again
// with its default action. The first signal is handled so; a second one ends at once.
void InstallSignalEnd();

// A signal came during the SDL loop and its closing is done: raised again, so the program ends
// as the signal ends a program. Otherwise returns.
void EndIfSignalled();
