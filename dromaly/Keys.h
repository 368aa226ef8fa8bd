#pragma once

// The program's key codes: letters as typed, the other keys as these codes.
namespace KeyCode {
inline constexpr int Return = 13;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
} // namespace KeyCode

struct KeyBinding {
    int code;
    void (*handler)();
};

// The bindings in the order they are made; Escape is the toolkit's own.
const KeyBinding* KeyBindings(int& count);
// The keys and the mouse for --help, one line each (no newline after the last), in its columns:
// every key bound above, C, Escape and the left-button drag.
const char* KeysHelp();
// Runs the handler bound to the code (C and c too while a picture's colours are in the cube);
// false when nothing is bound to it.
bool HandleKey(int code);

// Switches between the framed window and full screen; the window layer provides it.
extern void (*ToggleFullScreen)();
