#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "DisplayResult.h"
#include "PresentationTiming.h"
#include "Surface.h"

struct SDL_Renderer;
struct SDL_Window;

// The full-screen, page-flipping display: a real mode of the asked size when the screen has
// one, otherwise the desktop's own mode showing the picture at the largest whole-number scale,
// centred on black. Flipping shows the back buffer at the next vertical blank, and that blank
// is the first one that a wait after the flip counts; where the driver does not wait for the
// blank, presentation is paced by the refresh rate.
class DisplayDevice {
public:
    ~DisplayDevice();
    DisplayDevice(const DisplayDevice&) = delete;
    DisplayDevice& operator=(const DisplayDevice&) = delete;

    static int DirectDrawCreate(std::unique_ptr<DisplayDevice>& device);

    int SetCooperativeLevel(SDL_Window* window);
    int SetDisplayMode(int width, int height, int bitsPerPixel);
    // The primary surface with one back buffer.
    int CreatePrimarySurface(std::unique_ptr<Surface>& primary);
    int GetAttachedSurface(Surface& primary, Surface*& backBuffer);
    int CreateSurface(int width, int height, std::unique_ptr<Surface>& surface);

    int WaitForVerticalBlank();
    int BltFast(Surface& destination, Surface& source);
    int Flip();

    // The surfaces' memory is gone (a reset renderer, or back from a minimised window).
    void NoteSurfacesLost();
    // Pacing by the refresh rate, on unless a measurement wants the bare cost of a flip;
    // presents without it are left out of the timing.
    void SetPacing(bool on) { m_pacing = on; }
    // The presentations so far: fields, refresh rate, late flips.
    const PresentationTiming& Timing() const { return m_timing; }

private:
    DisplayDevice() = default;
    friend class Surface;
    void PresentFront();
    void Pace();
    std::uint64_t PeriodTicks() const;

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    Surface* m_primary = nullptr;
    std::unique_ptr<Surface> m_backBuffer;
    std::vector<Surface*> m_surfaces; // every live surface, to mark when memory is lost
    int m_width = 0;
    int m_height = 0;
    bool m_fullScreen = false;
    bool m_lost = false;
    bool m_pacing = true;
    bool m_driverWaits = false; // the renderer presents on the blank
    double m_periodMs = 1000.0 / 60.0;
    std::uint64_t m_nextBlank = 0;
    bool m_flipBlankUnclaimed = false; // the last flip's blank, not yet counted by a wait
    int m_waits = 0;                   // blanks waited for since the last flip
    bool m_fieldCopied = false;        // a field is in the back buffer, not yet flipped in
    PresentationTiming m_timing;
};
