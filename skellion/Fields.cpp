/*
 * Splits the picture into two complementary fields and shows them in turn. RenderFields draws each
 * one once into its own surface, so PresentField has only to wait, copy and flip. When a flip
 * finds the surfaces lost, FlipLoop has them restored and both fields drawn again from g_image.
 */
#include "Fields.h"

#include "picture/DeviceContext.h"
#include "Skellion.h"

void RenderFields()
{
    RenderField(g_evenField.get(), 0, g_lineHeight);
    RenderField(g_oddField.get(), 1, g_lineHeight);
}

void RenderField(Surface* surface, int parity, int lineHeight)
{
    if (!surface || !g_image.IsValid())
        return;
    surface->Restore();
    int W = 0, H = 0;
    surface->GetSurfaceDesc(W, H);
    const int w = g_image.Width(), h = g_image.Height();
    const DeviceContext& src = *g_image.DrawingContext();
    DeviceContext* dc = surface->GetDC();
    if (!dc)
        return;
    if (!g_interlaced) {
        // The full width stretched or squeezed to the surface; rows one to one from the top.
        dc->StretchBlt(0, 0, W, h, src, 0, 0, w, h);
    } else if (h > 0) {
        // Bands of L rows alternate between picture and black. With L = 2, parity 0 gets the
        // picture in rows 0-1 and 4-5 and black in 2-3; parity 1 gets the reverse. L must be at
        // least 1, since y is divided by it and advances by it.
        const int L = lineHeight;
        for (int y = 0; y < H;) {
            const int k = y / L;
            if ((k & 1) == parity)
                dc->StretchBlt(0, y, W, L, src, 0, y, w, L);
            else
                dc->FillRect(QRect(0, y, W, L), Qt::black);
            y += L;
            if (y >= h)
                break;
        }
    }
    surface->ReleaseDC();
}

void PresentField(int blanks)
{
    if (!g_display || !g_backBuffer)
        return;
    // The previous flip's own blank counts as the first wait. With blanks = 2, the first call
    // returns at once, the second waits one period and the flip takes the next blank, so a field
    // stays two periods.
    for (int i = 0; i < blanks; ++i)
        g_display->WaitForVerticalBlank();
    Surface* field = g_showEven ? g_evenField.get() : g_oddField.get();
    if (field)
        g_display->BltFast(*g_backBuffer, *field);
    // While the field is held, the same one is copied and flipped again on each call.
    if (!g_holdField)
        g_showEven = 1 - g_showEven;
    FlipLoop();
}

void FlipLoop()
{
    for (;;) {
        const int result = g_display->Flip();
        if (result == DisplayResult::SurfaceLost) {
            RestoreSurfaces();
            return;
        }
        if (result != DisplayResult::WasStillDrawing)
            return;
    }
}

int RestoreSurfaces()
{
    for (Surface* surface : {g_primary.get(), g_evenField.get(), g_oddField.get()}) {
        if (!surface)
            continue;
        if (const int result = surface->Restore(); result != DisplayResult::Ok)
            return result;
    }
    // Both fields derive entirely from g_image, so they can be redrawn at any time.
    RenderFields();
    return DisplayResult::Ok;
}
