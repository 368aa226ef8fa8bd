/*
 * Turns window messages into changes of the shared state. A key runs its action from a table;
 * actions that change the picture render or present at once instead of waiting for the message
 * loop. Close destroys the window, and the resulting Destroy message releases the display and
 * posts the quit message.
 */
#include "WindowProc.h"

#include <array>

#include <SDL.h>

#include "DisplaySetup.h"
#include "Fields.h"
#include "Messages.h"
#include "Skellion.h"

namespace {

void RedrawLineHeightDown()
{
    // At 1 the key does nothing, not even a redraw.
    if (g_lineHeight > 1) {
        --g_lineHeight;
        RenderFields();
        PresentField(0);
    }
}

void RedrawLineHeightUp()
{
    ++g_lineHeight;
    RenderFields();
    PresentField(0);
}

void SlowerFields()
{
    // Only the count changes; the rendered fields stay valid, so nothing is drawn.
    ++g_blanksPerField;
}

void FasterFields()
{
    if (g_blanksPerField > 1)
        --g_blanksPerField;
}

void ToggleInterlace()
{
    g_interlaced = !g_interlaced;
    RenderFields();
    PresentField(0);
}

void ToggleHold()
{
    g_holdField = !g_holdField;
}

void StepField()
{
    // Stepping works only while the field is held; 1 - g_showEven swaps 0 and 1.
    if (g_holdField) {
        g_showEven = 1 - g_showEven;
        PresentField(0);
    }
}

void RequestClose()
{
    PostCloseRequest();
}

struct KeyBinding {
    int virtualKey;
    void (*action)();
    bool passedOn; // afterwards to the default processing
};

const std::array<KeyBinding, 9> KeyTable = {{
    {VirtualKey::Escape, RequestClose, false},
    {VirtualKey::F12, RequestClose, false},
    {VirtualKey::Left, RedrawLineHeightDown, true},
    {VirtualKey::Right, RedrawLineHeightUp, true},
    {VirtualKey::Up, SlowerFields, true},
    {VirtualKey::Down, FasterFields, true},
    {VirtualKey::I, ToggleInterlace, true},
    {VirtualKey::P, ToggleHold, true},
    {VirtualKey::S, StepField, true},
}};

} // namespace

int WindowProc(Window& window, const Message& message)
{
    switch (message.type) {
    case Message::KeyDown:
        // A key passed on does not end the search, so a second entry for the same key would run
        // too.
        for (const KeyBinding& binding : KeyTable) {
            if (binding.virtualKey == message.virtualKey) {
                binding.action();
                if (!binding.passedOn)
                    return 0;
            }
        }
        return 0; // the default processing does nothing more with a key
    case Message::Activate:
        g_running = !message.minimised;
        return 0;
    case Message::Close:
        DestroyWindow(window);
        return 0;
    case Message::Destroy:
        ReleaseDisplay();
        PostQuitMessage(0);
        return 0;
    default:
        return 0;
    }
}

void DestroyWindow(Window& window)
{
    // A repeated call finds no handle and sends no second Destroy.
    if (!window.handle)
        return;
    SDL_DestroyWindow(window.handle);
    // Cleared before the message goes out, so a nested call returns at once.
    window.handle = nullptr;
    WindowProc(window, Message{Message::Destroy});
}
