#pragma once

#include "FramePacer.h"

// The cube's own turning, a step a frame: the idle handler.

// Turns the cube a step (while running) and draws, then sleeps until the next frame is due.
void Idle();
// The idle handler's pacing; the window layer says whether its swaps wait for the display.
extern FramePacer framePacer;
