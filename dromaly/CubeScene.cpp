/*
 * Draws the RGB cube, its colour axes and a picture's points with fixed-function OpenGL. Display
 * clears the buffers, has DrawCube draw the faces, axes and points in that order, and then swaps
 * if a swap function is set. Everything is steered by the shared view. Reshape records the window
 * width there, sets the projection and turns on depth testing, so it has to run before the first
 * frame.
 */
#include "CubeScene.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "CloudScene.h"

ViewState view;
void (*swapBuffers)() = nullptr;

namespace {

// The axes as data: the space they are in, and the (Y, ±a, ±b) ends before conversion.
struct AxisDefinition {
    bool ViewState::*shown;
    bool yiq;
    ColourVector plus;
    ColourVector minus;
};

// The ends of an axis share Y = 0.5 and differ only in the sign of one component. The order here
// is the order in which EnabledAxes returns the lines.
const std::array<AxisDefinition, 4> ChrominanceAxes = {{
    {&ViewState::showUAxis, false, {0.5f, 0.4f, 0.0f}, {0.5f, -0.4f, 0.0f}},
    {&ViewState::showVAxis, false, {0.5f, 0.0f, 0.4f}, {0.5f, 0.0f, -0.4f}},
    {&ViewState::showIAxis, true, {0.5f, 0.4f, 0.0f}, {0.5f, -0.4f, 0.0f}},
    {&ViewState::showQAxis, true, {0.5f, 0.0f, 0.4f}, {0.5f, 0.0f, -0.4f}},
}};

ColourVector ToRgb(const ColourVector& c, bool yiq)
{
    return yiq ? c.FromYIQ() : c.FromYUV();
}

void Emit(const ColourVector& c)
{
    ColourVertex(c.x, c.y, c.z);
}

void DrawFaces()
{
    // Near sides become outlines and far sides stay filled, so one looks into the cube. Both are
    // needed, so culling must be off.
    if (view.seeThrough) {
        glPolygonMode(GL_FRONT, GL_LINE);
        glPolygonMode(GL_BACK, GL_FILL);
        glDisable(GL_CULL_FACE);
        glLineWidth(OutlineWidth(view));
    } else {
        glCullFace(GL_BACK);
        glPolygonMode(GL_FRONT, GL_FILL);
        glEnable(GL_CULL_FACE);
    }
    glBegin(GL_QUADS);
    for (const auto& face : cubeFaces) {
        for (int corner : face) {
            const auto& v = cubeVertices[corner];
            ColourVertex(v[0], v[1], v[2]);
        }
    }
    glEnd();
}

// Sets colour and position separately, because ColourVertex would shrink the cube along with its
// colours: the yellow corner is drawn at (1, 1, 0) in (0.3, 0.3, 0).
void EmitDimmedFaces()
{
    glBegin(GL_QUADS);
    for (const auto& face : cubeFaces) {
        for (int corner : face) {
            const auto& v = cubeVertices[corner];
            glColor3f(FaceShadeUnderCloud * v[0], FaceShadeUnderCloud * v[1], FaceShadeUnderCloud * v[2]);
            glVertex3f(v[0], v[1], v[2]);
        }
    }
    glEnd();
}

// The faces as DrawFaces draws them, but dimmed, and with their filled sides pushed back in
// depth. The filled sides get a pass of their own: Mesa's llvmpipe ignores the offset of a
// polygon whose other side is drawn as lines.
void DrawFacesUnderCloud()
{
    glEnable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // Culling the front leaves the far sides for the see-through view; otherwise the near sides
    // are kept.
    glCullFace(view.seeThrough ? GL_FRONT : GL_BACK);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(FaceOffsetUnderCloud(), 1);
    EmitDimmedFaces();
    // This state outlasts the call: left on, it would also push back the faces DrawFaces fills
    // once the cloud is hidden.
    glDisable(GL_POLYGON_OFFSET_FILL);
    if (view.seeThrough) {
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        glCullFace(GL_BACK);
        glLineWidth(OutlineWidth(view));
        EmitDimmedFaces();
    }
}

} // namespace

std::vector<AxisLine> EnabledAxes(const ViewState& state)
{
    std::vector<AxisLine> lines;
    if (state.showYAxis)
        lines.push_back({{1, 1, 1}, {0, 0, 0}});
    for (const AxisDefinition& axis : ChrominanceAxes) {
        if (state.*axis.shown)
            lines.push_back({ToRgb(axis.plus, axis.yiq), ToRgb(axis.minus, axis.yiq)});
    }
    return lines;
}

float OutlineWidth(const ViewState& state)
{
    // A 120th of the width: 10 pixels in a window 1200 wide.
    return state.windowWidth * 0.008333334f;
}

float AxisWidth(const ViewState& state)
{
    // A 70th of the width: 10 pixels in a window 700 wide.
    return state.windowWidth * 0.014285714f;
}

ReshapeGeometry GeometryFor(int width, int height)
{
    // Keeps the aspect's division from having a zero divisor.
    if (height == 0)
        height = 1;
    return {width, height, double(float(width) / float(height))};
}

void ColourVertex(float r, float g, float b)
{
    // The colour must come first, as glVertex3f takes the colour current when it is called.
    glColor3f(r, g, b);
    glVertex3f(r, g, b);
}

void Display()
{
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(1, 0, 0);
    DrawCube();
    if (swapBuffers)
        swapBuffers();
}

void DrawCube()
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The calls act on a vertex in reverse order: the cube is centred on the origin, scaled to
    // side 1.5, turned about z, y and x, then moved 4 away. Its corners lie about 1.3 from its
    // centre, so at any angle it stays between the clip planes at 0.1 and 100.
    glTranslatef(0, 0, -4);
    glRotatef(view.angleX, 1, 0, 0);
    glRotatef(view.angleY, 0, 1, 0);
    glRotatef(view.angleZ, 0, 0, 1);
    glScalef(1.5f, 1.5f, 1.5f);
    glTranslatef(-0.5f, -0.5f, -0.5f);

    if (CloudShown())
        DrawFacesUnderCloud();
    else
        DrawFaces();

    glLineWidth(AxisWidth(view));
    glBegin(GL_LINES);
    for (const AxisLine& line : EnabledAxes(view)) {
        Emit(line.plus);
        Emit(line.minus);
    }
    glEnd();

    DrawCloud();
}

void Reshape(int width, int height)
{
    const ReshapeGeometry geometry = GeometryFor(width, height);
    view.windowWidth = float(geometry.width);
    glViewport(0, 0, geometry.width, geometry.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, geometry.aspect, 0.1, 100.0);
    glEnable(GL_DEPTH_TEST);
}
