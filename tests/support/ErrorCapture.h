#pragma once

#include <string>
#include <vector>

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
    ~ErrorCapture();
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    const std::vector<Report>& Reports() const { return m_reports; }

private:
    std::vector<Report> m_reports;
    ErrorSink m_previous;
};
