#pragma once

#include "WindowProc.h"

// Presents fields while no message waits, until the quit message; returns its code.
int RunMessageLoop(Window& window);
