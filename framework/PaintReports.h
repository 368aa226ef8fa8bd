#pragma once

#include "text/ErrorReport.h"

// Messages that arrive while a view paints wait until the paint is over. A modal message box
// inside a paint would run the event loop with the view's painter still active: other paints
// start on the same window, and the paint that goes on afterwards finds its window changed.
// The waiting messages are shown from a queued call, after the paint has returned.
//
// A view whose paints fail one after another reports the first failure only: the message box
// uncovers the view when it closes, and the repaint that fails again has nothing new to say.
// A paint that reports nothing ends the run, so the next failure is reported again.

// The sink to install: `show` as it is outside paints, deferred and coalesced inside them.
ErrorSink DeferWhilePainting(ErrorSink show);

// Marks a view's paint while it lives. `failedLastTime` is the view's own record of whether its
// previous paint reported something; the scope reads it and leaves this paint's outcome in it.
class PaintReportScope {
public:
    explicit PaintReportScope(bool& failedLastTime);
    ~PaintReportScope();
    PaintReportScope(const PaintReportScope&) = delete;
    PaintReportScope& operator=(const PaintReportScope&) = delete;

    // The paint that is running now, if any.
    static PaintReportScope* Current();
    // Records a report made during this paint; true when it is to be shown.
    bool Take();

private:
    bool& m_failedLastTime;
    bool m_reported = false;
    PaintReportScope* m_outer;
};
