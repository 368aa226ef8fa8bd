#include "Keys.h"

#include <array>

#include "CloudScene.h"
#include "CubeScene.h"

// Starts as a function that does nothing, so F can be handled before the window layer sets its
// own.
void (*ToggleFullScreen)() = [] {};

namespace {

// One action a line, read as a table.
// clang-format off
void FullScreen() { ToggleFullScreen(); }
void SeeThrough() { view.seeThrough = !view.seeThrough; }
void YAxis() { view.showYAxis = !view.showYAxis; }
void UAxis() { view.showUAxis = !view.showUAxis; }
void VAxis() { view.showVAxis = !view.showVAxis; }
void IAxis() { view.showIAxis = !view.showIAxis; }
void QAxis() { view.showQAxis = !view.showQAxis; }
void TurnLeft() { view.angleY -= 1.5f; }
void TurnRight() { view.angleY += 1.5f; }
void TurnUp() { view.angleX -= 1.5f; }
void TurnDown() { view.angleX += 1.5f; }
void Pause() { view.paused = !view.paused; }
void Cloud() { view.showCloud = !view.showCloud; }
// clang-format on

const std::array<KeyBinding, 19> Bindings = {{
    {'F', FullScreen},
    {'f', FullScreen},
    {'B', SeeThrough},
    {'b', SeeThrough},
    {'Y', YAxis},
    {'y', YAxis},
    {'U', UAxis},
    {'u', UAxis},
    {'V', VAxis},
    {'v', VAxis},
    {'I', IAxis},
    {'i', IAxis},
    {'Q', QAxis},
    {'q', QAxis},
    {KeyCode::Left, TurnLeft},
    {KeyCode::Right, TurnRight},
    {KeyCode::Up, TurnUp},
    {KeyCode::Down, TurnDown},
    {KeyCode::Space, Pause},
}};

// Bound only while a picture's colours are in the cube: without a picture the keys are the
// nineteen above and nothing else.
const std::array<KeyBinding, 2> CloudBindings = {{{'C', Cloud}, {'c', Cloud}}};

// Does not stop at the first match: a code listed twice would run both handlers, and a toggle
// would undo itself.
template <std::size_t N>
bool RunBound(const std::array<KeyBinding, N>& bindings, int code)
{
    bool bound = false;
    for (const KeyBinding& binding : bindings) {
        if (binding.code == code) {
            binding.handler();
            bound = true;
        }
    }
    return bound;
}

} // namespace

// The pointer refers to the static table, so the caller must not free it.
const KeyBinding* KeyBindings(int& count)
{
    count = int(Bindings.size());
    return Bindings.data();
}

const char* KeysHelp()
{
    // Beside the bindings, so that a key added there is added here too (the tests compare them).
    return "Keys and mouse:\n"
           "  Space                  Stop or start the turning.\n"
           "  Left, Right, Up, Down  Turn the cube by hand.\n"
           "  Left button drag       Turn the cube as the arrow keys do.\n"
           "  B                      See through, or solid again.\n"
           "  Y, U, V, I, Q          Show or hide that axis.\n"
           "  C                      Hide or show the picture's colours.\n"
           "  F                      Full screen, or back to the window.\n"
           "  Escape                 End the program.";
}

bool HandleKey(int code)
{
    // Kept in a variable so that the cloud's table is tried even when this one had a match; either
    // match makes the result true.
    const bool bound = RunBound(Bindings, code);
    return (HasCloud() && RunBound(CloudBindings, code)) || bound;
}
