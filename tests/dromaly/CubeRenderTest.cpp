// One frame drawn into a real GL context (freeglut on Xvfb) and read back. Since every point of
// the cube is drawn in the colour of its position, the colour a pixel should show is the point
// where the pixel's ray meets the cube: on entry for the solid cube, on exit for the filled back
// faces of the see-through cube.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <gtest/gtest.h>

#include "CubeScene.h"

namespace {

constexpr int Size = 450;

struct Vec {
    double x, y, z;
};

// The operators one a line.
// clang-format off
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator*(double s, Vec a) { return {s * a.x, s * a.y, s * a.z}; }
// clang-format on

struct Frame {
    std::array<GLdouble, 16> model{}, projection{};
    std::array<GLint, 4> viewport{};
    std::vector<std::uint8_t> pixels;

    std::array<double, 3> Pixel(int x, int y) const
    {
        const std::uint8_t* p = &pixels[(std::size_t(y) * Size + x) * 3];
        return {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0};
    }
    // The ray through a pixel's centre, in the cube's own coordinates.
    void Ray(int x, int y, Vec& from, Vec& direction) const
    {
        Vec to;
        gluUnProject(x + 0.5, y + 0.5, 0.0, model.data(), projection.data(), viewport.data(), &from.x, &from.y,
                     &from.z);
        gluUnProject(x + 0.5, y + 0.5, 1.0, model.data(), projection.data(), viewport.data(), &to.x, &to.y, &to.z);
        direction = to - from;
    }
    bool Project(Vec p, double& x, double& y, double& depth) const
    {
        return gluProject(p.x, p.y, p.z, model.data(), projection.data(), viewport.data(), &x, &y, &depth) == GL_TRUE;
    }
};

// Where a ray enters and leaves the box [lo, hi]^3, as ray parameters.
std::optional<std::pair<double, double>> HitBox(Vec from, Vec direction, double lo, double hi)
{
    double enter = -1e30, leave = 1e30;
    const double o[3] = {from.x, from.y, from.z}, d[3] = {direction.x, direction.y, direction.z};
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12) {
            if (o[i] < lo || o[i] > hi)
                return std::nullopt;
            continue;
        }
        double t0 = (lo - o[i]) / d[i], t1 = (hi - o[i]) / d[i];
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    if (enter > leave)
        return std::nullopt;
    return std::make_pair(enter, leave);
}

// How far a point of the cube's surface lies from the nearest edge.
double DistanceToEdge(Vec p)
{
    const double c[3] = {p.x, p.y, p.z};
    std::array<double, 3> toBoundary{};
    for (int i = 0; i < 3; ++i)
        toBoundary[i] = std::min(std::abs(c[i]), std::abs(1 - c[i]));
    std::sort(toBoundary.begin(), toBoundary.end());
    return toBoundary[1]; // the smallest is the face it lies on
}

// One line, as the operators above.
// clang-format off
double Clamp(double v) { return std::clamp(v, 0.0, 1.0); }
// clang-format on

Frame DrawFrame()
{
    Reshape(Size, Size);
    swapBuffers = nullptr;
    Display();
    glFinish();
    Frame frame;
    glGetDoublev(GL_MODELVIEW_MATRIX, frame.model.data());
    glGetDoublev(GL_PROJECTION_MATRIX, frame.projection.data());
    glGetIntegerv(GL_VIEWPORT, frame.viewport.data());
    frame.pixels.resize(std::size_t(Size) * Size * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, Size, Size, GL_RGB, GL_UNSIGNED_BYTE, frame.pixels.data());
    return frame;
}

void ExpectColour(const Frame& frame, int x, int y, Vec expected, const char* what)
{
    const auto pixel = frame.Pixel(x, y);
    const double tolerance = 0.04;
    EXPECT_NEAR(pixel[0], Clamp(expected.x), tolerance) << what << " at " << x << "," << y;
    EXPECT_NEAR(pixel[1], Clamp(expected.y), tolerance) << what << " at " << x << "," << y;
    EXPECT_NEAR(pixel[2], Clamp(expected.z), tolerance) << what << " at " << x << "," << y;
}

class CubeRender : public ::testing::Test {
protected:
    void SetUp() override { view = ViewState{}; }
};

TEST_F(CubeRender, SolidCubeShowsEachPointInItsColourOnBlack)
{
    const Frame frame = DrawFrame();
    int onCube = 0, onBlack = 0;
    for (int y = 5; y < Size; y += 10) {
        for (int x = 5; x < Size; x += 10) {
            Vec from, direction;
            frame.Ray(x, y, from, direction);
            const auto hit = HitBox(from, direction, 0, 1);
            if (!hit) {
                if (!HitBox(from, direction, -0.02, 1.02)) { // clear of the silhouette
                    ExpectColour(frame, x, y, {0, 0, 0}, "background");
                    ++onBlack;
                }
                continue;
            }
            const Vec entry = from + hit->first * direction;
            if (DistanceToEdge(entry) < 0.02)
                continue;
            ExpectColour(frame, x, y, entry, "face");
            ++onCube;
        }
    }
    EXPECT_GT(onCube, 300);
    EXPECT_GT(onBlack, 300);
    // The white corner faces the viewer at 45, -45 and 10 degrees.
    double x, y, depth;
    ASSERT_TRUE(frame.Project({1, 1, 1}, x, y, depth));
    for (const auto& corner : cubeVertices) {
        double cx, cy, cornerDepth;
        frame.Project({corner[0], corner[1], corner[2]}, cx, cy, cornerDepth);
        EXPECT_LE(depth, cornerDepth);
    }
}

TEST_F(CubeRender, SeeThroughShowsTheFilledBackFacesThroughTheOutlines)
{
    view.seeThrough = true;
    const Frame frame = DrawFrame();
    int checked = 0;
    for (int y = 5; y < Size; y += 10) {
        for (int x = 5; x < Size; x += 10) {
            Vec from, direction;
            frame.Ray(x, y, from, direction);
            const auto hit = HitBox(from, direction, 0, 1);
            if (!hit)
                continue;
            const Vec entry = from + hit->first * direction, exit = from + hit->second * direction;
            if (DistanceToEdge(entry) < 0.06 || DistanceToEdge(exit) < 0.02)
                continue;
            ExpectColour(frame, x, y, exit, "back face");
            ++checked;
        }
    }
    EXPECT_GT(checked, 300);
}

TEST_F(CubeRender, UAxisShowsOnlyOutsideTheCubeOnTheViewersSide)
{
    view.showUAxis = true;
    const Frame frame = DrawFrame();
    const AxisLine u = EnabledAxes(view).front();
    const Vec plus{u.plus.x, u.plus.y, u.plus.z}, minus{u.minus.x, u.minus.y, u.minus.z};
    const Vec plusColour{Clamp(plus.x), Clamp(plus.y), Clamp(plus.z)};
    const Vec minusColour{Clamp(minus.x), Clamp(minus.y), Clamp(minus.z)};
    int shown = 0, hidden = 0;
    for (double t = 0.02; t < 1.0; t += 0.02) {
        const Vec p = plus + t * (minus - plus);
        double x, y, depth;
        ASSERT_TRUE(frame.Project(p, x, y, depth));
        const int px = int(x), py = int(y);
        Vec from, direction;
        frame.Ray(px, py, from, direction);
        const auto hit = HitBox(from, direction, 0, 1);
        const bool inside = p.z > 0.03 && p.z < 0.97;
        const bool outside = p.z > 1.04 || p.z < -0.04;
        // Along the ray, the point lies this far; the cube's front face lies at hit->first.
        const double along = std::abs(direction.z) > 1e-9 ? (p.z - from.z) / direction.z : 0;
        if (outside && (!hit || along < hit->first)) {
            ExpectColour(frame, px, py, plusColour + t * (minusColour - plusColour), "axis in front");
            ++shown;
        } else if (inside && hit && DistanceToEdge(from + hit->first * direction) > 0.03) {
            ExpectColour(frame, px, py, from + hit->first * direction, "face over the axis");
            ++hidden;
        }
    }
    EXPECT_GT(shown, 3);
    EXPECT_GT(hidden, 10);
}

} // namespace

int main(int argc, char** argv)
{
    glutInit(&argc, argv);
    glutInitDisplayString("double rgba depth>=16 red>=8 green>=8 blue>=8");
    glutInitWindowSize(Size, Size);
    if (glutCreateWindow("cube") <= 0)
        return 1;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
