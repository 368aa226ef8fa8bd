#include "Keys.h"

#include <array>
#include <chrono>
#include <thread>

#include "CubeScene.h"

void (*ToggleFullScreen)() = [] {};

namespace {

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

const std::array<KeyBinding, 19> Bindings = {{
    {'F', FullScreen}, {'f', FullScreen}, {'B', SeeThrough}, {'b', SeeThrough},
    {'Y', YAxis},      {'y', YAxis},      {'U', UAxis},      {'u', UAxis},
    {'V', VAxis},      {'v', VAxis},      {'I', IAxis},      {'i', IAxis},
    {'Q', QAxis},      {'q', QAxis},      {KeyCode::Left, TurnLeft}, {KeyCode::Right, TurnRight},
    {KeyCode::Up, TurnUp}, {KeyCode::Down, TurnDown}, {KeyCode::Space, Pause},
}};

} // namespace

const KeyBinding* KeyBindings(int& count)
{
    count = int(Bindings.size());
    return Bindings.data();
}

bool HandleKey(int code)
{
    bool bound = false;
    for (const KeyBinding& binding : Bindings) {
        if (binding.code == code) {
            binding.handler();
            bound = true;
        }
    }
    return bound;
}

FramePacer framePacer;

void Idle()
{
    const bool running = !view.paused;
    if (running) {
        view.angleX += 0.7f;
        view.angleY += 0.07f;
        Display();
    }
    std::this_thread::sleep_until(framePacer.Next(FramePacer::Clock::now(), running));
}
