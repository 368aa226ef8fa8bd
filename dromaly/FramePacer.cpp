/*
 * Chooses when the next frame is due, from the swaps' timing or a fixed grid.
 */
#include "FramePacer.h"

FramePacer::Clock::time_point FramePacer::Next(Clock::time_point now, bool swapped)
{
    if (m_swapWaits && swapped) {
        const bool quick = m_lastSwap && now - *m_lastSwap < QuickSwap;
        // One slow swap restarts the count, so only an unbroken run of quick ones gives up on swap
        // pacing.
        m_quickSwaps = quick ? m_quickSwaps + 1 : 0;
        m_lastSwap = now;
        if (m_quickSwaps >= QuickSwapsToGiveUp)
            m_swapWaits = false;
        else
            return now;
    }
    // Whole periods are counted, then one added: 1234 ms gives 1240, and exactly 1240 gives 1250,
    // so the result is always later than now.
    return Clock::time_point((now.time_since_epoch() / Period + 1) * Period);
}
