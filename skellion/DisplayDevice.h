#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "DibImage.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
class DeviceContext;

// Results of the display operations: 0 for success, otherwise one of these.
namespace DisplayResult {
inline constexpr int Ok = 0;
inline constexpr int WasStillDrawing = 0x8876021C;
inline constexpr int SurfaceLost = 0x887601C2;
inline constexpr int Generic = 0x80004005;
inline constexpr int Unsupported = 0x80004001;
} // namespace DisplayResult

class DisplayDevice;

// An 800 x 600 surface in the display's pixel format: pixel memory that a drawing context
// paints into, uploaded to its texture when the context is given back. A surface made without
// a display (in tests) is memory only.
class Surface {
public:
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // A surface of memory only, for rendering without a display.
    static std::unique_ptr<Surface> InMemory(int width, int height);

    int Restore();
    void GetSurfaceDesc(int& width, int& height) const;
    // Null when no context can be had.
    DeviceContext* GetDC();
    void ReleaseDC(DeviceContext* dc);

    const DibImage& Pixels() const { return m_pixels; }
    bool IsLost() const { return m_lost; }

private:
    friend class DisplayDevice;
    Surface(DisplayDevice* device, int width, int height, bool target);
    bool MakeTexture();
    void Upload();

    DisplayDevice* m_device;
    int m_width;
    int m_height;
    bool m_target;
    DibImage m_pixels;
    SDL_Texture* m_texture = nullptr;
    bool m_lost = false;
};

// The full-screen, page-flipping display: a real mode of the asked size when the screen has
// one, otherwise the desktop's own mode showing the picture at the largest whole-number scale,
// centred on black. Flipping shows the back buffer at the next vertical blank; where the
// driver does not wait for the blank, presentation is paced by the refresh rate.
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
    // Whether a real mode of the asked size is in use, rather than the scaled desktop.
    bool HasRealMode() const { return m_realMode; }
    // Milliseconds per refresh period.
    double RefreshPeriod() const { return m_periodMs; }
    // Pacing by the refresh rate, on unless a measurement wants the bare cost of a flip.
    void SetPacing(bool on) { m_pacing = on; }

private:
    DisplayDevice() = default;
    friend class Surface;
    void PresentFront();
    void Pace();

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    Surface* m_primary = nullptr;
    std::unique_ptr<Surface> m_backBuffer;
    std::vector<Surface*> m_surfaces;  // every live surface, to mark when memory is lost
    int m_width = 0;
    int m_height = 0;
    bool m_realMode = false;
    bool m_fullScreen = false;
    bool m_lost = false;
    bool m_pacing = true;
    double m_periodMs = 1000.0 / 60.0;
    std::uint64_t m_nextBlank = 0;
};
