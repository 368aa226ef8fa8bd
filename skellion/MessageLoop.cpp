/*
 * Handles waiting events one at a time and presents a field only when the queue is empty.
 */
#include "MessageLoop.h"

#include <SDL.h>

#include "Fields.h"
#include "Messages.h"
#include "Skellion.h"

int RunMessageLoop(Window& window)
{
    for (;;) {
        SDL_Event event;
        bool waiting = SDL_PollEvent(&event);
        // While not running, this blocks until an event comes instead of presenting fields.
        if (!waiting && !g_running)
            waiting = SDL_WaitEvent(&event);
        if (!waiting) {
            PresentField(g_blanksPerField);
            continue;
        }
        if (int code = 0; IsQuitMessage(event, code))
            return code;
        if (const std::optional<Message> message = Translate(event))
            WindowProc(window, *message);
    }
}
