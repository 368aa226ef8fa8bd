/*
 * Steps the view angles per idle call, not by elapsed time, so pacing sets the turning speed.
 */
#include "Animation.h"

#include <chrono>
#include <thread>

#include "CubeScene.h"

FramePacer framePacer;

void Idle()
{
    const bool running = !view.paused;
    if (running) {
        view.angleX += 0.7f;
        view.angleY += 0.07f;
        Display();
    }
    // Paused calls come here too, telling the pacer nothing was drawn.
    std::this_thread::sleep_until(framePacer.Next(FramePacer::Clock::now(), running));
}
