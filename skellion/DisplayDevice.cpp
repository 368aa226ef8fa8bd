#include "DisplayDevice.h"

#include <algorithm>
#include <utility>

#include <SDL.h>

namespace {

double Milliseconds(Uint64 ticks)
{
    return 1000.0 * double(ticks) / double(SDL_GetPerformanceFrequency());
}

double Now()
{
    return Milliseconds(SDL_GetPerformanceCounter());
}

} // namespace

DisplayDevice::~DisplayDevice()
{
    m_backBuffer.reset();
    // Surfaces still alive lose their textures with the renderer.
    for (Surface* surface : m_surfaces) {
        if (surface->m_texture)
            SDL_DestroyTexture(surface->m_texture);
        surface->m_texture = nullptr;
        surface->m_device = nullptr;
    }
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
    // Giving back the display gives back the desktop's mode.
    if (m_window && m_fullScreen)
        SDL_SetWindowFullscreen(m_window, 0);
}

int DisplayDevice::DirectDrawCreate(std::unique_ptr<DisplayDevice>& device)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return DisplayResult::Generic;
    device.reset(new DisplayDevice);
    return DisplayResult::Ok;
}

int DisplayDevice::SetCooperativeLevel(SDL_Window* window)
{
    if (!window)
        return DisplayResult::Generic;
    m_window = window;
    return DisplayResult::Ok;
}

int DisplayDevice::SetDisplayMode(int width, int height, int bitsPerPixel)
{
    m_width = width;
    m_height = height;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(m_window));
    for (int i = 0; i < SDL_GetNumDisplayModes(display); ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(display, i, &mode) != 0 || mode.w != width || mode.h != height ||
            int(SDL_BITSPERPIXEL(mode.format)) != bitsPerPixel)
            continue;
        if (SDL_SetWindowDisplayMode(m_window, &mode) == 0 &&
            SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN) == 0) {
            m_fullScreen = true;
            if (mode.refresh_rate > 0)
                m_periodMs = 1000.0 / mode.refresh_rate;
            return DisplayResult::Ok;
        }
    }
    // The last depth asked for: the desktop's own mode, the picture scaled into it.
    if (bitsPerPixel < 32)
        return DisplayResult::Unsupported;
    if (SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        return DisplayResult::Unsupported;
    m_fullScreen = true;
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(display, &desktop) == 0 && desktop.refresh_rate > 0)
        m_periodMs = 1000.0 / desktop.refresh_rate;
    return DisplayResult::Ok;
}

int DisplayDevice::CreatePrimarySurface(std::unique_ptr<Surface>& primary)
{
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    m_renderer = SDL_CreateRenderer(m_window, -1,
                                    SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!m_renderer)
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!m_renderer)
        return DisplayResult::Generic;
    SDL_RendererInfo info;
    m_driverWaits = SDL_GetRendererInfo(m_renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    // Whole-number scale, centred, black around: every band stays sharp.
    SDL_RenderSetLogicalSize(m_renderer, m_width, m_height);
    SDL_RenderSetIntegerScale(m_renderer, SDL_TRUE);
    primary.reset(new Surface(this, m_width, m_height, true));
    m_backBuffer.reset(new Surface(this, m_width, m_height, true));
    if (!primary->MakeTexture() || !m_backBuffer->MakeTexture())
        return DisplayResult::Generic;
    m_primary = primary.get();
    for (Surface* surface : {m_primary, m_backBuffer.get()}) {
        SDL_SetRenderTarget(m_renderer, surface->m_texture);
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
    }
    SDL_SetRenderTarget(m_renderer, nullptr);
    return DisplayResult::Ok;
}

int DisplayDevice::GetAttachedSurface(Surface& primary, Surface*& backBuffer)
{
    if (&primary != m_primary || !m_backBuffer)
        return DisplayResult::Generic;
    backBuffer = m_backBuffer.get();
    return DisplayResult::Ok;
}

int DisplayDevice::CreateSurface(int width, int height, std::unique_ptr<Surface>& surface)
{
    surface.reset(new Surface(this, width, height, false));
    if (!surface->m_pixels.IsValid() || !surface->MakeTexture()) {
        surface.reset();
        return DisplayResult::Generic;
    }
    return DisplayResult::Ok;
}

void DisplayDevice::PresentFront()
{
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    if (m_primary && m_primary->m_texture)
        SDL_RenderCopy(m_renderer, m_primary->m_texture, nullptr, nullptr);
    const Uint64 before = SDL_GetPerformanceCounter();
    SDL_RenderPresent(m_renderer);
    const double presented = Milliseconds(SDL_GetPerformanceCounter() - before);
    if (!m_pacing)
        return;
    // A driver that keeps to the blank has waited for it, unless the present came back at once
    // (some ignore the request). Without one, every present is paced: a present that is slow
    // because the machine is busy has not waited for anything.
    if (m_driverWaits && presented >= m_periodMs / 2)
        m_nextBlank = SDL_GetPerformanceCounter() + PeriodTicks(); // a period after the blank waited for
    else
        Pace();
}

std::uint64_t DisplayDevice::PeriodTicks() const
{
    return std::uint64_t(m_periodMs * double(SDL_GetPerformanceFrequency()) / 1000.0);
}

void DisplayDevice::Pace()
{
    // As a display does: blanks come on a fixed grid, and a present that is too late for its
    // blank takes the next one, so a field may stay longer than asked but never shorter.
    const Uint64 now = SDL_GetPerformanceCounter();
    const Uint64 period = PeriodTicks();
    if (m_nextBlank == 0)
        m_nextBlank = now;
    if (m_nextBlank < now)
        m_nextBlank += (now - m_nextBlank + period - 1) / period * period;
    if (m_nextBlank > now)
        SDL_Delay(Uint32(Milliseconds(m_nextBlank - now)) + 1);
    m_nextBlank += period;
}

int DisplayDevice::WaitForVerticalBlank()
{
    if (!m_renderer)
        return DisplayResult::Generic;
    // A flip's present has already waited for the blank at which the flip took effect: that
    // blank is the first one waited for after it, so a field flipped after n waits stays n
    // refresh periods, not n + 1.
    ++m_waits;
    if (m_flipBlankUnclaimed) {
        m_flipBlankUnclaimed = false;
        return DisplayResult::Ok;
    }
    // The frame already shown, shown again: the present returns after the next blank.
    PresentFront();
    if (m_pacing)
        m_timing.NoteWait(Now());
    return DisplayResult::Ok;
}

int DisplayDevice::BltFast(Surface& destination, Surface& source)
{
    if (!destination.m_texture || !source.m_texture || destination.m_lost || source.m_lost)
        return DisplayResult::SurfaceLost;
    SDL_SetRenderTarget(m_renderer, destination.m_texture);
    const SDL_Rect whole{0, 0, std::min(source.m_width, destination.m_width),
                         std::min(source.m_height, destination.m_height)};
    const int result = SDL_RenderCopy(m_renderer, source.m_texture, &whole, &whole);
    SDL_SetRenderTarget(m_renderer, nullptr);
    if (result != 0)
        return DisplayResult::Generic;
    if (&destination == m_backBuffer.get())
        m_fieldCopied = true;
    return DisplayResult::Ok;
}

int DisplayDevice::Flip()
{
    m_flipBlankUnclaimed = false;
    const int waits = std::exchange(m_waits, 0);
    const bool field = std::exchange(m_fieldCopied, false);
    if (m_lost || !m_primary || !m_backBuffer) {
        m_timing.NoteInterruption();
        return DisplayResult::SurfaceLost;
    }
    // The back buffer becomes the front; the old front is the next back buffer.
    std::swap(m_primary->m_texture, m_backBuffer->m_texture);
    PresentFront();
    m_flipBlankUnclaimed = true;
    if (m_pacing)
        m_timing.NoteFlip(Now(), field, waits);
    return DisplayResult::Ok;
}

void DisplayDevice::NoteSurfacesLost()
{
    m_lost = true;
    for (Surface* surface : m_surfaces)
        surface->m_lost = true;
}
