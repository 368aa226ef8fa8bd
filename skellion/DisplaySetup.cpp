/*
 * Brings the full-screen display up in a fixed order and takes it down again. InitDisplay fills
 * the shared globals step by step: window, device, mode, primary with its back buffer, then the
 * two field surfaces, each step needing the ones before. A failing step goes through FailAndClose,
 * which undoes whatever exists so far and hands the code back to the caller.
 */
#include "DisplaySetup.h"

#include <algorithm>
#include <cstdio>

#include <QString>

#include <SDL.h>

#include "Fields.h"
#include "SkellionMessageBox.h"
#include "Skellion.h"

// Does nothing without a display, so it can be called after a failure at any stage and more than
// once. The timing report has to come first, because the timing is a member of the display.
void ReleaseDisplay()
{
    if (!g_display)
        return;
    // How the display kept up, for whoever started the program.
    if (g_display->Timing().Fields() > 0)
        std::fprintf(stderr, "%s\n", g_display->Timing().Report().c_str());
    // Only a borrowed pointer: the display owns the back buffer and destroys it itself.
    g_backBuffer = nullptr;
    g_primary.reset();
    g_evenField.reset();
    g_oddField.reset();
    g_display.reset();
}

int FailAndClose(Window& window, int code, const char* text)
{
    // The display goes first so that the desktop's mode is back before the message box has to be
    // seen.
    ReleaseDisplay();
    ShowSkellionMessage(QString::fromLatin1(text));
    DestroyWindow(window);
    return code;
}

int InitDisplay(Window& window)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_DisplayMode desktop{};
    SDL_GetDesktopDisplayMode(0, &desktop);
    window.handle = SDL_CreateWindow(Title, 0, 0, std::max(1, desktop.w), std::max(1, desktop.h),
                                     SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_HIDDEN);
    if (!window.handle)
        return FailAndClose(window, 1, "Couldn't open window");
    SDL_ShowWindow(window.handle);
    SDL_RaiseWindow(window.handle);
    SDL_SetWindowInputFocus(window.handle);
    SDL_ShowCursor(SDL_DISABLE);

    if (const int code = DisplayDevice::DirectDrawCreate(g_display); code != DisplayResult::Ok)
        return FailAndClose(window, code, "DirectDrawCreateEx FAILED");
    if (const int code = g_display->SetCooperativeLevel(window.handle); code != DisplayResult::Ok)
        return FailAndClose(window, code, "SetCooperativeLevel FAILED");
    // At 24 bits only a real mode of this size and depth succeeds. The 32-bit attempt also accepts
    // the desktop's own mode with the picture scaled, so reversing the order would pass over an
    // exact 24-bit mode.
    if (g_display->SetDisplayMode(FieldWidth, FieldHeight, 24) != DisplayResult::Ok) {
        if (const int code = g_display->SetDisplayMode(FieldWidth, FieldHeight, 32); code != DisplayResult::Ok)
            return FailAndClose(window, code, "SetDisplayMode FAILED");
    }
    if (const int code = g_display->CreatePrimarySurface(g_primary); code != DisplayResult::Ok)
        return FailAndClose(window, code, "CreateSurface FAILED");
    if (const int code = g_display->GetAttachedSurface(*g_primary, g_backBuffer); code != DisplayResult::Ok)
        return FailAndClose(window, code, "GetAttachedSurface FAILED");
    for (std::unique_ptr<Surface>* field : {&g_evenField, &g_oddField}) {
        if (const int code = g_display->CreateSurface(FieldWidth, FieldHeight, *field); code != DisplayResult::Ok)
            return FailAndClose(window, code, "CreateSurface FAILED");
    }
    RenderFields();
    // No field has been copied yet, so this flip shows the back buffer as CreatePrimarySurface
    // cleared it: black. The first field appears with the first PresentField.
    FlipLoop();
    return 0;
}
