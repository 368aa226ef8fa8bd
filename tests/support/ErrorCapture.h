#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QStringList>

#include "text/ErrorReport.h"

// Records every error report made while it lives, instead of showing it; puts back the sink it
// replaced when it goes.
class ErrorCapture {
public:
    struct Report {
        std::string caption;
        std::string text;
    };

    ErrorCapture();
    // Records the reports as they come out of the sink that `route` makes of the recording one
    // (DeferWhilePainting, say).
    explicit ErrorCapture(const std::function<ErrorSink(ErrorSink)>& route);
    ~ErrorCapture();
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    const std::vector<Report>& Reports() const { return m_reports; }
    // The reports' texts, oldest first.
    QStringList Texts() const;
    void Clear() { m_reports.clear(); }

private:
    std::vector<Report> m_reports;
    ErrorSink m_previous;
};
