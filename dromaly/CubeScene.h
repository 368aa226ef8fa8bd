#pragma once

#include <array>
#include <vector>

#include "picture/ColourVector.h"
#include "ViewState.h"

// The RGB cube: a corner's position is also its colour.
inline constexpr std::array<std::array<float, 3>, 8> cubeVertices = {{
    {0, 1, 1}, // cyan
    {1, 1, 1}, // white
    {0, 0, 1}, // blue
    {1, 0, 1}, // magenta
    {0, 1, 0}, // green
    {1, 1, 0}, // yellow
    {0, 0, 0}, // black
    {1, 0, 0}, // red
}};

// Six quadrilaterals, each wound counter-clockwise as seen from outside, drawn in this order.
inline constexpr std::array<std::array<int, 4>, 6> cubeFaces = {{
    {0, 2, 3, 1}, // z = 1, the blue side
    {0, 1, 5, 4}, // y = 1, the green side
    {0, 4, 6, 2}, // x = 0
    {7, 6, 4, 5}, // z = 0
    {7, 5, 1, 3}, // x = 1, the red side
    {7, 3, 2, 6}, // y = 0
}};

// One axis line: its two ends, the plus end first; each end is its own colour.
struct AxisLine {
    ColourVector plus;
    ColourVector minus;
};

// The enabled axes, Y, U, V, I, Q in that order, their ends converted afresh.
std::vector<AxisLine> EnabledAxes(const ViewState& state);

// Line widths in pixels, from the window's width.
float OutlineWidth(const ViewState& state);
float AxisWidth(const ViewState& state);

// What Reshape sets from a client size: the viewport and the projection's aspect.
struct ReshapeGeometry {
    int width;
    int height;
    double aspect;
};
ReshapeGeometry GeometryFor(int width, int height);

// The drawing, on the current OpenGL context.
void Display();
void DrawCube();
void Reshape(int width, int height);
void ColourVertex(float r, float g, float b);

// Swaps the window's buffers; the window layer provides it (tests draw without swapping).
extern void (*swapBuffers)();
