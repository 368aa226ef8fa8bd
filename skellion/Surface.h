#pragma once

#include <memory>

#include "picture/DibImage.h"
#include "DisplayResult.h"

struct SDL_Texture;
class DeviceContext;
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
    // Gives the context back: what it drew reaches the display.
    void ReleaseDC();

    const DibImage& Pixels() const { return m_pixels; }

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
