#pragma once

// Which lock keys are on, read from the X server's keyboard indicators; all off where there
// is no X server (the offscreen platform).
struct KeyLockState {
    bool caps = false;
    bool num = false;
    bool scroll = false;

    static KeyLockState Current();
};
