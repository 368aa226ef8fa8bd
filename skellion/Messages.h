#pragma once

#include <optional>

#include "WindowProc.h"

union SDL_Event;

// The message an SDL event brings, if any; lost surfaces are noted on the way.
std::optional<Message> Translate(const SDL_Event& event);

// Queues a close request to the window and the quit message, as the window procedure asks.
void PostCloseRequest();
void PostQuitMessage(int code);
// Whether the event is the quit message; its exit code then in code.
bool IsQuitMessage(const SDL_Event& event, int& code);
