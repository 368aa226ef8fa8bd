#pragma once

// Switches the current GL window between its framed rectangle and a borderless window over
// the whole screen, above the others; back, it returns to the outer rectangle it had.
void ToggleFullScreenWindow();
