/*
 * Checks the cube program's view state, and the functions that read or change it, without opening
 * a window. The tests work through one shared object, view: some set its fields and ask for the
 * axis lines or line widths that follow, others send keys or mouse moves and read the angles and
 * flags back. The fixture puts view back to its defaults before each of its tests, and the
 * expected numbers start from those: 45, -45 and 10 degrees, paused, with the axes hidden. The
 * help text is compared with the table of key bindings, so a key added to one must also be added
 * to the other.
 */
#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "CubeScene.h"
#include "DragTurn.h"
#include "Keys.h"

namespace {

class CubeScene : public ::testing::Test {
protected:
    // view outlives each test, so without this reset an angle or axis flag left by one test would
    // shift the expected values of the next.
    void SetUp() override { view = ViewState{}; }
};

struct AxisCase {
    const char* name;
    // A pointer to a member lets one test body switch on whichever axis the case names.
    bool ViewState::*flag;
    ColourVector plus;
    ColourVector minus;
};

class CubeSceneAxes : public CubeScene, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(CubeSceneAxes, EndsLieWhereTheirColoursAre)
{
    const AxisCase& c = GetParam();
    // The reset left the other axis flags off, so exactly one line must come back. The ASSERT
    // below stops the test before lines[0] is read from an empty vector.
    view.*c.flag = true;
    const std::vector<AxisLine> lines = EnabledAxes(view);
    ASSERT_EQ(lines.size(), 1u);
    const auto near = [](const ColourVector& a, const ColourVector& b) {
        // The expected ends are written to four decimals, so half a unit of the fourth decimal is
        // the tolerance.
        EXPECT_NEAR(a.x, b.x, 0.00005f);
        EXPECT_NEAR(a.y, b.y, 0.00005f);
        EXPECT_NEAR(a.z, b.z, 0.00005f);
    };
    near(lines[0].plus, c.plus);
    near(lines[0].minus, c.minus);
}

// The two ends of each axis mirror each other about 0.5, so every coordinate pair adds up to 1:
// for U, 0.3424 + 0.6576 and 1.3128 - 0.3128. Values outside 0 to 1, as for U and Q, are expected
// as they are, not clamped.
INSTANTIATE_TEST_SUITE_P(
    Axes, CubeSceneAxes,
    ::testing::Values(AxisCase{"Y", &ViewState::showYAxis, {1, 1, 1}, {0, 0, 0}},
                      AxisCase{"U", &ViewState::showUAxis, {0.5f, 0.3424f, 1.3128f}, {0.5f, 0.6576f, -0.3128f}},
                      AxisCase{"V", &ViewState::showVAxis, {0.956f, 0.2676f, 0.5f}, {0.044f, 0.7324f, 0.5f}},
                      AxisCase{"I", &ViewState::showIAxis, {0.8824f, 0.3912f, 0.0568f}, {0.1176f, 0.6088f, 0.9432f}},
                      AxisCase{"Q", &ViewState::showQAxis, {0.748f, 0.2412f, 1.182f}, {0.252f, 0.7588f, -0.182f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CubeScene, AxesComeInTheirOrder)
{
    EXPECT_TRUE(EnabledAxes(view).empty());
    // Y, V and Q must come out in that order with no gap for U and I, which stay off. Each line is
    // recognised below by one coordinate that tells it from the other two.
    view.showQAxis = view.showYAxis = view.showVAxis = true;
    const std::vector<AxisLine> lines = EnabledAxes(view);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].plus.x, 1.0f);              // Y
    EXPECT_NEAR(lines[1].plus.x, 0.956f, 0.0001f); // V
    EXPECT_NEAR(lines[2].plus.z, 1.182f, 0.0001f); // Q
}

struct KeyCase {
    int code;
    // The state expected after a single key from the defaults; a field the key does not touch
    // keeps its default here, so side effects show up too.
    float angleX;
    float angleY;
    bool paused;
    bool seeThrough;
    bool showUAxis;
};

class CubeSceneKeys : public CubeScene, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(CubeSceneKeys, ChangeTheView)
{
    const KeyCase& c = GetParam();
    EXPECT_TRUE(HandleKey(c.code));
    EXPECT_FLOAT_EQ(view.angleX, c.angleX);
    EXPECT_FLOAT_EQ(view.angleY, c.angleY);
    EXPECT_EQ(view.paused, c.paused);
    EXPECT_EQ(view.seeThrough, c.seeThrough);
    EXPECT_EQ(view.showUAxis, c.showUAxis);
    EXPECT_EQ(view.angleZ, 10.0f);
}

// An arrow turns by 1.5 degrees: Left takes angleY from -45 to -46.5, Down takes angleX from 45 to
// 46.5. Space flips paused from true to false.
INSTANTIATE_TEST_SUITE_P(Bindings, CubeSceneKeys,
                         ::testing::Values(KeyCase{KeyCode::Left, 45, -46.5f, true, false, false},
                                           KeyCase{KeyCode::Right, 45, -43.5f, true, false, false},
                                           KeyCase{KeyCode::Up, 43.5f, -45, true, false, false},
                                           KeyCase{KeyCode::Down, 46.5f, -45, true, false, false},
                                           KeyCase{KeyCode::Space, 45, -45, false, false, false},
                                           KeyCase{'b', 45, -45, true, true, false},
                                           KeyCase{'B', 45, -45, true, true, false},
                                           KeyCase{'u', 45, -45, true, false, true},
                                           KeyCase{'U', 45, -45, true, false, true}));

TEST_F(CubeScene, EveryAxisLetterInBothCasesTogglesItsAxis)
{
    const std::pair<char, bool ViewState::*> letters[] = {{'y', &ViewState::showYAxis},
                                                          {'v', &ViewState::showVAxis},
                                                          {'i', &ViewState::showIAxis},
                                                          {'q', &ViewState::showQAxis}};
    for (const auto& [letter, flag] : letters) {
        EXPECT_TRUE(HandleKey(letter));
        EXPECT_TRUE(view.*flag) << letter;
        // The small letter has switched the axis on; the capital, 'y' - 'a' + 'A' giving 'Y', must
        // switch the same flag off again.
        EXPECT_TRUE(HandleKey(letter - 'a' + 'A'));
        EXPECT_FALSE(view.*flag) << letter;
    }
}

TEST_F(CubeScene, FullScreenKeyInBothCasesAndUnboundKeys)
{
    // Static, so that the lambda can count without capturing anything.
    static int switches = 0;
    ToggleFullScreen = [] { ++switches; };
    EXPECT_TRUE(HandleKey('F'));
    EXPECT_TRUE(HandleKey('f'));
    EXPECT_EQ(switches, 2);
    ToggleFullScreen = [] {};

    int count = 0;
    KeyBindings(count);
    // Four arrows, Space, and seven letters (b, u, y, v, i, q, f) in two cases each: 4 + 1 + 14 =
    // 19.
    EXPECT_EQ(count, 19);
    for (int unbound : {KeyCode::Return, 6 /* Ctrl+F */, int('x'), int('1')})
        EXPECT_FALSE(HandleKey(unbound)) << unbound;
    EXPECT_EQ(view.angleX, 45.0f);
    EXPECT_TRUE(view.paused);
}

// The names in the key column of each line of the help after its heading.
std::set<std::string> KeysNamedInHelp()
{
    std::set<std::string> names;
    std::istringstream lines(KeysHelp());
    std::string line;
    std::getline(lines, line); // "Keys and mouse:"
    while (std::getline(lines, line)) {
        // The key column starts after an indent of two characters and ends at the next double
        // space, so its length is that position less 2. A line "  Left, Right  Turn" would give
        // "Left, Right".
        std::istringstream keys(line.substr(2, line.find("  ", 2) - 2));
        // Only commas separate keys and std::ws drops the space after one, so "Left button drag"
        // stays a single name.
        for (std::string key; std::getline(keys >> std::ws, key, ',');)
            names.insert(key);
    }
    return names;
}

TEST(CubeSceneHelp, NamesEveryBoundKeyTheToolkitsEscapeAndTheDrag)
{
    const std::map<int, std::string> named = {{KeyCode::Left, "Left"},   {KeyCode::Right, "Right"},
                                              {KeyCode::Up, "Up"},       {KeyCode::Down, "Down"},
                                              {KeyCode::Space, "Space"}, {KeyCode::Escape, "Escape"}};
    // Names the help gives besides those that come from the binding table.
    std::set<std::string> expected = {"C", "Escape", "Left button drag"};
    int count = 0;
    const KeyBinding* bindings = KeyBindings(count);
    for (int i = 0; i < count; ++i) {
        const int code = bindings[i].code;
        // Both cases of a letter fold into one capital, which the set keeps once. A bound code
        // that is neither a letter nor in the map makes at() throw, which fails the test.
        expected.insert(std::isalpha(code) ? std::string(1, char(std::toupper(code))) : named.at(code));
    }
    EXPECT_EQ(KeysNamedInHelp(), expected);
}

struct DragCase {
    const char* name;
    DragTurn::Button button;
    std::vector<std::pair<int, int>> path; // pressed at the first point, released at the last
    float angleX;
    float angleY;
};

class CubeSceneDrag : public CubeScene, public ::testing::WithParamInterface<DragCase> {};

TEST_P(CubeSceneDrag, TurnsHalfADegreePerPixelWhileTheLeftButtonIsHeld)
{
    // Half a degree per pixel: from (200, 200) to (180, 190) angleY changes by -20 / 2 to -55 and
    // angleX by -10 / 2 to 40.
    const DragCase& c = GetParam();
    DragTurn drag;
    drag.Press(c.button, c.path.front().first, c.path.front().second);
    for (const auto& [x, y] : c.path)
        drag.MoveTo(x, y);
    drag.Release(c.button);
    EXPECT_FALSE(drag.MoveTo(0, 0)); // moving without the button does nothing
    // Half degrees are exact in a float, so the comparison needs no tolerance.
    EXPECT_EQ(view.angleX, c.angleX);
    EXPECT_EQ(view.angleY, c.angleY);
    EXPECT_EQ(view.angleZ, 10.0f);
    EXPECT_TRUE(view.paused);
}

// Three pixels turn as far as one arrow key (1.5 degrees), in the arrow's direction.
INSTANTIATE_TEST_SUITE_P(
    Drags, CubeSceneDrag,
    ::testing::Values(DragCase{"Right", DragTurn::Button::Left, {{200, 200}, {203, 200}}, 45, -43.5f},
                      DragCase{"Down", DragTurn::Button::Left, {{200, 200}, {200, 203}}, 46.5f, -45},
                      DragCase{
                          "UpAndLeftInSteps", DragTurn::Button::Left, {{200, 200}, {190, 199}, {180, 190}}, 40, -55},
                      DragCase{"BackToTheStart", DragTurn::Button::Left, {{10, 10}, {400, 300}, {10, 10}}, 45, -45},
                      DragCase{"OtherButton", DragTurn::Button::Other, {{200, 200}, {300, 300}}, 45, -45}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CubeScene, LineWidthsFollowTheWindowWidth)
{
    view.windowWidth = 450;
    // The axis width is a seventieth of the window width (450 / 70 is about 6.43) and the outline
    // a hundred-and-twentieth (450 / 120 = 3.75).
    EXPECT_NEAR(AxisWidth(view), 6.43f, 0.01f);
    EXPECT_NEAR(OutlineWidth(view), 3.75f, 0.001f);
    view.windowWidth = 1920;
    EXPECT_NEAR(AxisWidth(view), 27.43f, 0.01f);
    EXPECT_NEAR(OutlineWidth(view), 16.0f, 0.001f);
}

TEST_F(CubeScene, ZeroHeightCountsAsOne)
{
    // A height of 0 is raised to 1 before the division, so the aspect is 450 / 1.
    const ReshapeGeometry geometry = GeometryFor(450, 0);
    EXPECT_EQ(geometry.height, 1);
    EXPECT_DOUBLE_EQ(geometry.aspect, 450.0);
    EXPECT_DOUBLE_EQ(GeometryFor(800, 400).aspect, 2.0);
}

} // namespace
