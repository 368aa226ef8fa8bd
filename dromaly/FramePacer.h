#pragma once

#include <chrono>
#include <optional>

// When Dromaly's next frame is due. Where the buffer swap waits for the display's refresh, at
// once: the swap paces the frames. Otherwise at the next mark of a 10 ms grid on the steady
// clock, so that frames come a hundred a second whatever each takes to draw, and a paused
// program does not spin. A swap said to wait that returns at once (as a software renderer's
// may) is noticed after a few frames, and the marks take over.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration Period = std::chrono::milliseconds(10);

    void SetSwapWaits(bool waits) { m_swapWaits = waits; }
    bool SwapWaits() const { return m_swapWaits; }

    // After a turn of the idle handler at `now`, which swapped a frame or (paused) did not.
    Clock::time_point Next(Clock::time_point now, bool swapped);

private:
    // Frames closer together than this cannot have waited for a refresh.
    static constexpr Clock::duration QuickSwap = std::chrono::milliseconds(2);
    static constexpr int QuickSwapsToGiveUp = 10;

    bool m_swapWaits = false;
    int m_quickSwaps = 0;
    std::optional<Clock::time_point> m_lastSwap;
};
