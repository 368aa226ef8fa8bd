/*
 * Keeps each surface's pixels in ordinary memory and copies them to an SDL texture when a drawing
 * context is given back. A surface with a device enters that device's list and leaves it on
 * destruction. After a loss, Restore makes the texture again and, unless it is a render target,
 * fills it from the kept pixels.
 */
#include "Surface.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>

#include "picture/DeviceContext.h"
#include "DisplayDevice.h"

namespace {

// The surfaces' pixel format: 4 bytes, blue, green, red and one unused, as a 32-bit picture is.
constexpr Uint32 SurfaceFormat = SDL_PIXELFORMAT_RGB888;

} // namespace

Surface::Surface(DisplayDevice* device, int width, int height, bool target)
    : m_device(device),
      m_width(width),
      m_height(height),
      m_target(target)
{
    m_pixels.Create(width, height, 4);
    // The list holds plain pointers, so the destructor must take this one out again, and the
    // device must outlive the surface.
    if (m_device)
        m_device->m_surfaces.push_back(this);
}

Surface::~Surface()
{
    if (m_texture)
        SDL_DestroyTexture(m_texture);
    if (m_device) {
        auto& surfaces = m_device->m_surfaces;
        surfaces.erase(std::remove(surfaces.begin(), surfaces.end(), this), surfaces.end());
        if (m_device->m_primary == this)
            m_device->m_primary = nullptr;
    }
}

std::unique_ptr<Surface> Surface::InMemory(int width, int height)
{
    return std::unique_ptr<Surface>(new Surface(nullptr, width, height, false));
}

bool Surface::MakeTexture()
{
    // A memory-only surface needs no texture, which counts as success.
    if (!m_device)
        return true;
    if (m_texture)
        SDL_DestroyTexture(m_texture);
    m_texture = SDL_CreateTexture(m_device->m_renderer, SurfaceFormat,
                                  m_target ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STREAMING, m_width, m_height);
    return m_texture != nullptr;
}

int Surface::Restore()
{
    // The primary surface brings its back buffer with it.
    if (m_device && m_device->m_primary == this && m_device->m_backBuffer) {
        // The back buffer comes first: if it fails, the device stays marked lost and a later call
        // tries again.
        if (const int result = m_device->m_backBuffer->Restore(); result != DisplayResult::Ok)
            return result;
        m_device->m_lost = false;
    }
    if (!m_lost)
        return DisplayResult::Ok;
    // A reset renderer has dropped the textures' memory: make them again.
    if (!MakeTexture())
        return DisplayResult::SurfaceLost;
    // Cleared only once the texture exists, so a failed attempt can be repeated.
    m_lost = false;
    if (!m_target)
        Upload();
    return DisplayResult::Ok;
}

void Surface::GetSurfaceDesc(int& width, int& height) const
{
    width = m_width;
    height = m_height;
}

DeviceContext* Surface::GetDC()
{
    return m_lost ? nullptr : m_pixels.DrawingContext();
}

void Surface::ReleaseDC()
{
    Upload();
}

void Surface::Upload()
{
    if (!m_texture || m_target || !m_pixels.IsValid())
        return;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(m_texture, nullptr, &pixels, &pitch) != 0)
        return;
    // The memory holds rows bottom-up; the texture wants them top-down.
    const std::size_t rowBytes = std::size_t(m_width) * 4;
    // Row by row, since the pitch may exceed the row's own bytes (800 * 4 = 3200).
    for (int y = 0; y < m_height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(pixels) + std::size_t(y) * pitch, m_pixels.Row(y), rowBytes);
    SDL_UnlockTexture(m_texture);
}
