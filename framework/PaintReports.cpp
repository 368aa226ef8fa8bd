#include "PaintReports.h"

#include <string>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QMetaObject>

namespace {

PaintReportScope* s_current = nullptr;

struct Message {
    std::string caption;
    std::string text;
};

// The messages that wait for the paint to end, oldest first.
std::vector<Message>& Waiting()
{
    static std::vector<Message> waiting;
    return waiting;
}

void ShowWaiting(const ErrorSink& show)
{
    // Taken first: showing one runs a modal loop, where further paints may defer more.
    const std::vector<Message> messages = std::exchange(Waiting(), {});
    for (const Message& message : messages)
        show(message.caption, message.text);
}

void Defer(const ErrorSink& show, const std::string& caption, const std::string& text)
{
    const bool firstWaiting = Waiting().empty();
    Waiting().push_back({caption, text});
    if (firstWaiting)
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [show] { ShowWaiting(show); }, Qt::QueuedConnection);
}

} // namespace

ErrorSink DeferWhilePainting(ErrorSink show)
{
    return [show = std::move(show)](const std::string& caption, const std::string& text) {
        PaintReportScope* paint = PaintReportScope::Current();
        if (!paint)
            show(caption, text);
        else if (paint->Take())
            Defer(show, caption, text);
    };
}

PaintReportScope::PaintReportScope(bool& failedLastTime) : m_failedLastTime(failedLastTime), m_outer(s_current)
{
    s_current = this;
}

PaintReportScope::~PaintReportScope()
{
    m_failedLastTime = m_reported;
    s_current = m_outer;
}

PaintReportScope* PaintReportScope::Current()
{
    return s_current;
}

bool PaintReportScope::Take()
{
    // Every report of a paint that follows a failed one is dropped, and so is a second report
    // of the same paint: one failure, one message.
    const bool show = !m_failedLastTime && !m_reported;
    m_reported = true;
    return show;
}
