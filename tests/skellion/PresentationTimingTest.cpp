#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "CommaLocale.h"
#include "PresentationTiming.h"

namespace {

// A display whose every present returns one period after the one before, as the display
// layer reports it: a field of n blanks is n - 1 presents of the frame shown and the flip.
struct Display {
    explicit Display(double hertz) : period(1000.0 / hertz) { timing.NoteFlip(now, false, 0); }

    // missed: blanks that each flip misses; jitter: how much later than its blank each flip
    // returns.
    void Fields(int count, int blanks, int missed = 0, double jitter = 0)
    {
        for (int i = 0; i < count; ++i) {
            for (int b = 1; b < blanks; ++b)
                timing.NoteWait(now += period);
            now += period * (1 + missed);
            timing.NoteFlip(now + jitter, true, blanks);
        }
    }
    // A key's field, flipped at once a little after the last present.
    void KeyField() { timing.NoteFlip(now += 3, true, 0); }

    PresentationTiming timing;
    double now = 1000;
    double period;
};

struct TimingCase {
    const char* name;
    std::function<void(Display&)> run;
    double hertz;
    const char* report;
};

class PresentationTimingReport : public ::testing::TestWithParam<TimingCase> {};

TEST_P(PresentationTimingReport, CountsFieldsRateAndLateFlips)
{
    const TimingCase& c = GetParam();
    Display display(c.hertz);
    c.run(display);
    EXPECT_EQ(display.timing.Report(), c.report);
}

// The rate keeps its full stop in a locale that writes a comma.
TEST(PresentationTiming, ReportInTheCLocaleWhateverTheUsersIs)
{
    QString why;
    if (!CommaLocale::Available(&why))
        GTEST_SKIP() << why.toStdString();
    ASSERT_TRUE(CommaLocale::Switch());
    Display display(60);
    display.Fields(1200, 5);
    const std::string report = display.timing.Report();
    CommaLocale::Restore();
    EXPECT_EQ(report, "skellion: 1200 fields, 60.0 Hz, 0 late");
}

INSTANTIATE_TEST_SUITE_P(
    Runs, PresentationTimingReport,
    ::testing::Values(
        TimingCase{"Steady", [](Display& d) { d.Fields(1200, 5); }, 60, "skellion: 1200 fields, 60.0 Hz, 0 late"},
        TimingCase{"EveryRefresh", [](Display& d) { d.Fields(500, 1); }, 144, "skellion: 500 fields, 144.0 Hz, 0 late"},
        // Each field one period too long: every one after the first is late.
        TimingCase{"OnePeriodTooLong", [](Display& d) { d.Fields(100, 2, 1); }, 60,
                   "skellion: 100 fields, 60.0 Hz, 99 late"},
        TimingCase{"TwoMissedBlanks",
                   [](Display& d) {
                       d.Fields(50, 5);
                       d.Fields(1, 5, 1);
                       d.Fields(10, 5);
                       d.Fields(1, 1, 1);
                       d.Fields(10, 1);
                   },
                   50, "skellion: 72 fields, 50.0 Hz, 2 late"},
        // A flip that returns a third of a period after its blank has not missed it.
        TimingCase{"Jitter",
                   [](Display& d) {
                       for (int i = 0; i < 30; ++i) {
                           d.Fields(1, 2);
                           d.Fields(1, 2, 0, 5.5);
                       }
                   },
                   60, "skellion: 60 fields, 60.0 Hz, 0 late"},
        // A key's field is flipped at once; the next field counts its blanks from it.
        TimingCase{"KeyFields",
                   [](Display& d) {
                       d.Fields(10, 3);
                       d.KeyField();
                       d.Fields(10, 3);
                       d.KeyField();
                   },
                   60, "skellion: 22 fields, 60.0 Hz, 0 late"},
        // Lost surfaces (a minimised window) say nothing about the display's pace.
        TimingCase{"LostSurfaces",
                   [](Display& d) {
                       d.Fields(10, 2);
                       d.timing.NoteInterruption();
                       d.now += 5000;
                       d.Fields(10, 2);
                   },
                   60, "skellion: 20 fields, 60.0 Hz, 0 late"},
        TimingCase{"NothingPresented", [](Display&) {}, 60, "skellion: 0 fields, 0.0 Hz, 0 late"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
