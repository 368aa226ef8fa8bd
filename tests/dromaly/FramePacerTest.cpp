#include <chrono>

#include <gtest/gtest.h>

#include "FramePacer.h"

namespace {

using std::chrono::milliseconds;
using Clock = FramePacer::Clock;

Clock::time_point At(double ms)
{
    return Clock::time_point(
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(ms)));
}

// Without a waiting swap every turn ends at the next 10 ms mark, however long the frame took
// and whether or not one was drawn: a slow frame does not push the later ones back.
TEST(FramePacer, WithoutAWaitingSwapSleepsToTheNextMark)
{
    struct Turn {
        double now, due;
        bool swapped;
    };
    const Turn turns[] = {{0.0, 10.0, true},   {10.2, 20.0, true},   {23.7, 30.0, true},
                          {30.0, 40.0, false}, {49.999, 50.0, true}, {1234.5, 1240.0, false}};
    FramePacer pacer;
    for (const Turn& turn : turns)
        EXPECT_EQ(pacer.Next(At(turn.now), turn.swapped), At(turn.due)) << turn.now;
}

// A swap that waits for the refresh paces the frames alone; one that returns at once, frame
// after frame, gives the pacing back to the marks, and a pause sleeps to the marks either way.
TEST(FramePacer, AWaitingSwapPacesAloneUntilItIsSeenNotToWait)
{
    FramePacer pacer;
    pacer.SetSwapWaits(true);
    double now = 0.0;
    for (int frame = 0; frame < 30; ++frame, now += 16.7)
        EXPECT_EQ(pacer.Next(At(now), true), At(now));
    EXPECT_EQ(pacer.Next(At(now + 3.0), false), At(510.0));
    EXPECT_TRUE(pacer.SwapWaits());
    now = 1000.0;
    for (int frame = 0; frame < 10; ++frame, now += 0.5)
        EXPECT_EQ(pacer.Next(At(now), true), At(now)) << frame;
    EXPECT_EQ(pacer.Next(At(now), true), At(1010.0));
    EXPECT_FALSE(pacer.SwapWaits());
    EXPECT_EQ(pacer.Next(At(1012.0), true), At(1020.0));
}

} // namespace
