/*
 * Every report funnels into ShowMessage, which passes it to the one installed sink, or to stderr
 * while none is set. ReportLastError adds errno and ReportError the formatted text on the way
 * there.
 */
#include "text/ErrorReport.h"

#include <cerrno>
#include <cstdio>

namespace {

ErrorSink& CurrentSink()
{
    // Built on first use, so a sink can be installed or a message shown even during static
    // initialisation.
    static ErrorSink sink;
    return sink;
}

} // namespace

ErrorSink SetErrorSink(ErrorSink sink)
{
    ErrorSink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

std::string FormatErrorText(int code, const char* text)
{
    // A fixed buffer of 1000 characters: a longer message is cut, never overrun.
    char buffer[1000];
    // Code 2 with text "Read failed" gives "Read failed", a line break, then "Error code is 2."; a
    // null text selects the wording without it.
    if (text)
        std::snprintf(buffer, sizeof buffer, "%s\nError code is %d.", text, code);
    else
        std::snprintf(buffer, sizeof buffer, "Error code %d encountered.", code);
    return buffer;
}

void ShowMessage(const std::string& caption, const std::string& text)
{
    if (const ErrorSink& sink = CurrentSink())
        sink(caption, text);
    else
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

void ReportError(int code, const char* text)
{
    ShowMessage("Message", FormatErrorText(code, text));
}

void ReportLastError(const char* text)
{
    ReportError(errno, text);
}
