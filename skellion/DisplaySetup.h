#pragma once

#include "WindowProc.h"

// Makes the window and the full-screen display with its surfaces, renders the fields and
// flips once; 0, or the code of the failing step after its message.
int InitDisplay(Window& window);
// Gives back the surfaces and the display, and with it the desktop's mode.
void ReleaseDisplay();
// Releases the display, shows the text, destroys the window and returns the code.
int FailAndClose(Window& window, int code, const char* text);
