#include "CloudScene.h"

#include <algorithm>
#include <bit>

#include <GL/gl.h>

#include "ViewState.h"

namespace {

// The points of one size step: a run of the position array.
struct SizeGroup {
    int step;
    GLint first;
    GLsizei count;
};

// x, y, z of every point, grouped by step; a point's position is also its colour.
std::vector<GLfloat> positions;
std::vector<SizeGroup> groups;

// At Dromaly's starting width a point of one pixel is 2 pixels wide, and each doubling of the
// count adds half a pixel.
constexpr float ReferenceWidth = 450.0f;
constexpr float SmallestSize = 2.0f;
constexpr float SizePerStep = 0.5f;

} // namespace

int SizeStep(std::uint64_t count)
{
    return count == 0 ? 0 : std::bit_width(count) - 1;
}

float PointSize(int step, float windowWidth)
{
    return (SmallestSize + SizePerStep * float(step)) * windowWidth / ReferenceWidth;
}

void SetCloudPoints(const std::vector<CloudPoint>& points)
{
    std::vector<const CloudPoint*> order;
    order.reserve(points.size());
    for (const CloudPoint& point : points)
        order.push_back(&point);
    std::stable_sort(order.begin(), order.end(),
                     [](const CloudPoint* a, const CloudPoint* b) { return SizeStep(a->count) < SizeStep(b->count); });
    positions.clear();
    groups.clear();
    positions.reserve(3 * points.size());
    for (const CloudPoint* point : order) {
        const int step = SizeStep(point->count);
        if (groups.empty() || groups.back().step != step)
            groups.push_back({step, GLint(positions.size() / 3), 0});
        ++groups.back().count;
        positions.insert(positions.end(), {point->red, point->green, point->blue});
    }
}

bool HasCloud()
{
    return !groups.empty();
}

bool CloudShown()
{
    return view.showCloud && !groups.empty();
}

float FaceOffsetUnderCloud()
{
    return groups.empty() ? 0.0f : PointSize(groups.back().step, view.windowWidth) + 1.0f;
}

void DrawCloud()
{
    if (!CloudShown())
        return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, positions.data());
    glColorPointer(3, GL_FLOAT, 0, positions.data());
    for (const SizeGroup& group : groups) {
        glPointSize(PointSize(group.step, view.windowWidth));
        glDrawArrays(GL_POINTS, group.first, group.count);
    }
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}
