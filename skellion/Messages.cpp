/*
 * Turns SDL's events into the window procedure's messages. Close and quit requests travel through
 * the same SDL queue as user input, under two event types registered here, so they are handled in
 * their turn. Translate also tells the display when surfaces are lost, which the next flip then
 * reports.
 */
#include "Messages.h"

#include <SDL.h>

#include "Skellion.h"

namespace {

// Events of our own in SDL's queue: a close request to the window, and the quit message.
Uint32 CloseRequestEvent()
{
    // Reserves two consecutive types, once for the whole run; QuitEvent relies on the second being
    // this one plus 1.
    static const Uint32 type = SDL_RegisterEvents(2);
    return type;
}

Uint32 QuitEvent()
{
    return CloseRequestEvent() + 1;
}

// SDL's key codes as virtual-key codes.
int VirtualKeyOf(SDL_Keycode key)
{
    switch (key) {
    case SDLK_ESCAPE:
        return VirtualKey::Escape;
    case SDLK_F12:
        return VirtualKey::F12;
    case SDLK_LEFT:
        return VirtualKey::Left;
    case SDLK_RIGHT:
        return VirtualKey::Right;
    case SDLK_UP:
        return VirtualKey::Up;
    case SDLK_DOWN:
        return VirtualKey::Down;
    default:
        // SDL's letter codes are lower case, virtual-key codes upper case: SDLK_c is 2 past SDLK_a
        // and gives 'C'. Keys not listed give 0.
        if (key >= SDLK_a && key <= SDLK_z)
            return 'A' + (key - SDLK_a);
        if (key >= SDLK_0 && key <= SDLK_9)
            return '0' + (key - SDLK_0);
        return 0;
    }
}

} // namespace

std::optional<Message> Translate(const SDL_Event& event)
{
    // Kept between calls, so that gaining the focus without having been minimised does not mark
    // the surfaces lost.
    static bool wasMinimised = false;
    switch (event.type) {
    case SDL_KEYDOWN:
        return Message{Message::KeyDown, VirtualKeyOf(event.key.keysym.sym), false};
    case SDL_QUIT:
        return Message{Message::Close};
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        if (g_display)
            g_display->NoteSurfacesLost();
        return std::nullopt;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            wasMinimised = true;
            return Message{Message::Activate, 0, true};
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // Back from a minimised window, the surfaces' memory is gone.
            if (wasMinimised && g_display)
                g_display->NoteSurfacesLost();
            wasMinimised = false;
            return Message{Message::Activate, 0, false};
        case SDL_WINDOWEVENT_CLOSE:
            return Message{Message::Close};
        default:
            return std::nullopt;
        }
    default:
        // The registered type is known only at run time, so it cannot be a case label.
        if (event.type == CloseRequestEvent())
            return Message{Message::Close};
        return std::nullopt;
    }
}

void PostCloseRequest()
{
    SDL_Event event{};
    event.type = CloseRequestEvent();
    SDL_PushEvent(&event);
}

void PostQuitMessage(int code)
{
    SDL_Event event{};
    event.type = QuitEvent();
    event.user.code = code;
    SDL_PushEvent(&event);
}

bool IsQuitMessage(const SDL_Event& event, int& code)
{
    // Has to be asked before Translate, which gives no message for the quit event and would let it
    // pass unnoticed.
    if (event.type != QuitEvent())
        return false;
    code = event.user.code;
    return true;
}
