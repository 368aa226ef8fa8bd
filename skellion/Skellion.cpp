#include "Skellion.h"

#include <array>
#include <optional>

#include <QFileDialog>
#include <QMessageBox>

#include <SDL.h>

#include "DeviceContext.h"
#include "ImageFile.h"

DibImage g_image;
std::string g_fileName = "interlaceimage.bmp";
std::unique_ptr<DisplayDevice> g_display;
std::unique_ptr<Surface> g_primary;
Surface* g_backBuffer = nullptr;
std::unique_ptr<Surface> g_evenField;
std::unique_ptr<Surface> g_oddField;
bool g_interlaced = false;
bool g_holdField = true;
int g_showEven = 0;
int g_lineHeight = 8;
int g_blanksPerField = 5;
bool g_running = false;

namespace {

// Events of our own in SDL's queue: a close request to the window, and the quit message.
Uint32 CloseRequestEvent()
{
    static const Uint32 type = SDL_RegisterEvents(2);
    return type;
}

Uint32 QuitEvent()
{
    return CloseRequestEvent() + 1;
}

void ShowMessage(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(Title), text, QMessageBox::Ok);
    box.exec();
}

void RedrawLineHeightDown()
{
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
    bool passedOn;  // afterwards to the default processing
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

// SDL's key codes as virtual-key codes.
int VirtualKeyOf(SDL_Keycode key)
{
    switch (key) {
    case SDLK_ESCAPE: return VirtualKey::Escape;
    case SDLK_F12: return VirtualKey::F12;
    case SDLK_LEFT: return VirtualKey::Left;
    case SDLK_RIGHT: return VirtualKey::Right;
    case SDLK_UP: return VirtualKey::Up;
    case SDLK_DOWN: return VirtualKey::Down;
    default:
        if (key >= SDLK_a && key <= SDLK_z)
            return 'A' + (key - SDLK_a);
        if (key >= SDLK_0 && key <= SDLK_9)
            return '0' + (key - SDLK_0);
        return 0;
    }
}

// The message an event brings, if any; lost surfaces are noted on the way.
std::optional<Message> Translate(const SDL_Event& event)
{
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
        if (event.type == CloseRequestEvent())
            return Message{Message::Close};
        return std::nullopt;
    }
}

} // namespace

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
        const int L = lineHeight;
        for (int y = 0; y < H; ) {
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
    surface->ReleaseDC(dc);
}

void PresentField(int blanks)
{
    if (!g_display || !g_backBuffer)
        return;
    for (int i = 0; i < blanks; ++i)
        g_display->WaitForVerticalBlank();
    Surface* field = g_showEven ? g_evenField.get() : g_oddField.get();
    if (field)
        g_display->BltFast(*g_backBuffer, *field);
    if (!g_holdField)
        g_showEven = 1 - g_showEven;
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
    RenderFields();
    return DisplayResult::Ok;
}

void ReleaseDisplay()
{
    if (!g_display)
        return;
    g_backBuffer = nullptr;
    g_primary.reset();
    g_evenField.reset();
    g_oddField.reset();
    g_display.reset();
}

int FailAndClose(Window& window, int code, const char* text)
{
    ReleaseDisplay();
    ShowMessage(QString::fromLatin1(text));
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
    while (g_display->Flip() == DisplayResult::WasStillDrawing) {
    }
    return 0;
}

int WindowProc(Window& window, const Message& message)
{
    switch (message.type) {
    case Message::KeyDown:
        for (const KeyBinding& binding : KeyTable) {
            if (binding.virtualKey == message.virtualKey) {
                binding.action();
                if (!binding.passedOn)
                    return 0;
            }
        }
        return 0;  // the default processing does nothing more with a key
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
    if (!window.handle)
        return;
    SDL_DestroyWindow(window.handle);
    window.handle = nullptr;
    WindowProc(window, Message{Message::Destroy});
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

bool SelectPicture()
{
    for (;;) {
        if (LoadImageFile(g_fileName.c_str(), g_image))
            return true;
        ShowMessage(QStringLiteral("Couldn't open bitmap '%1'").arg(QString::fromLocal8Bit(g_fileName.c_str())));
        QFileDialog dialog(nullptr, QString::fromLatin1(Title), QString(), QStringLiteral("*.bmp (*.bmp)"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setDefaultSuffix(QStringLiteral("bmp"));
        dialog.selectFile(QString::fromLocal8Bit(g_fileName.c_str()));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        g_fileName = QFile::encodeName(dialog.selectedFiles().front()).toStdString();
    }
}

void ConvertPictureToTrueColour()
{
    if (!g_image.IsValid() || g_image.BytesPerPixel() >= 3)
        return;
    DibImage converted;
    if (!converted.Create(g_image.Width(), g_image.Height(), 3))
        return;  // reported; the colour-table picture is shown as it is
    converted.DrawingContext()->BitBlt(0, 0, g_image.Width(), g_image.Height(), *g_image.DrawingContext(), 0, 0);
    g_image.Swap(converted);
}

int RunMessageLoop(Window& window)
{
    for (;;) {
        SDL_Event event;
        bool waiting = SDL_PollEvent(&event);
        if (!waiting && !g_running)
            waiting = SDL_WaitEvent(&event);
        if (!waiting) {
            PresentField(g_blanksPerField);
            continue;
        }
        if (event.type == QuitEvent())
            return event.user.code;
        if (const std::optional<Message> message = Translate(event))
            WindowProc(window, *message);
    }
}
