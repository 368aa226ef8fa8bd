#pragma once

struct SDL_Window;

// The program's one window: borderless, topmost, over the whole screen.
struct Window {
    SDL_Window* handle = nullptr;
};

// What reaches the window procedure, from the platform's events or posted by the program.
struct Message {
    enum Type { KeyDown, Activate, Close, Destroy, Other };
    Type type = Other;
    int virtualKey = 0;     // KeyDown: the key's virtual-key code
    bool minimised = false; // Activate: the window is minimised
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

// Keys through the key table, activation, close and destruction.
int WindowProc(Window& window, const Message& message);

// Destroys the window; the window procedure hears of it.
void DestroyWindow(Window& window);
