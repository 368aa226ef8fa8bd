#pragma once

#include <memory>
#include <string>

#include "DibImage.h"
#include "DisplayDevice.h"

struct SDL_Window;

// The field flipper's state, held once for the whole program.
extern DibImage g_image;
extern std::string g_fileName;
extern std::unique_ptr<DisplayDevice> g_display;
extern std::unique_ptr<Surface> g_primary;
extern Surface* g_backBuffer;
extern std::unique_ptr<Surface> g_evenField;
extern std::unique_ptr<Surface> g_oddField;
extern bool g_interlaced;
extern bool g_holdField;
extern int g_showEven;
extern int g_lineHeight;
extern int g_blanksPerField;
extern bool g_running;

inline constexpr int FieldWidth = 800;
inline constexpr int FieldHeight = 600;
inline constexpr const char* Title = "Skellion";

// The program's one window: borderless, topmost, over the whole screen.
struct Window {
    SDL_Window* handle = nullptr;
};

// What reaches the window procedure, from the platform's events or posted by the program.
struct Message {
    enum Type { KeyDown, Activate, Close, Destroy, Other };
    Type type = Other;
    int virtualKey = 0;      // KeyDown: the key's virtual-key code
    bool minimised = false;  // Activate: the window is minimised
};

// Virtual-key codes of the keys the program answers.
namespace VirtualKey {
inline constexpr int Escape = 27;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int I = 73;
inline constexpr int P = 80;
inline constexpr int S = 83;
inline constexpr int F12 = 123;
} // namespace VirtualKey

void RenderFields();
void RenderField(Surface* surface, int parity, int lineHeight);
void PresentField(int blanks);
int RestoreSurfaces();
void ReleaseDisplay();
int FailAndClose(Window& window, int code, const char* text);
int InitDisplay(Window& window);
int WindowProc(Window& window, const Message& message);

// Destroys the window; the window procedure hears of it.
void DestroyWindow(Window& window);
// Queues a close request to the window and the quit message, as the window procedure asks.
void PostCloseRequest();
void PostQuitMessage(int code);

// The picture's start-up selection: the file named by g_fileName, else the user's choice.
// False when the user cancels.
bool SelectPicture();
// A colour-table picture becomes a 3-byte picture once, before the display is set up.
void ConvertPictureToTrueColour();
// Presents fields while no message waits, until the quit message; returns its code.
int RunMessageLoop(Window& window);
