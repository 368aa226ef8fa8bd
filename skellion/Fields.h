#pragma once

class Surface;

// Renders both fields from the picture with the current line height.
void RenderFields();
void RenderField(Surface* surface, int parity, int lineHeight);
// Waits for the blanks, copies the selected field into the back buffer and flips.
void PresentField(int blanks);
// Flips until no earlier flip is pending; lost surfaces are restored, the flip not tried again.
void FlipLoop();
// Gives the surfaces their memory back and renders the fields again; 0 or the failing code.
int RestoreSurfaces();
