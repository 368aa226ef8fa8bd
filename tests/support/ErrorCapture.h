#pragma once

#include <string>
#include <vector>

// Records every error report made while it lives, instead of showing it.
class ErrorCapture {
public:
    struct Report {
        std::string caption;
        std::string text;
    };

    ErrorCapture();
    ~ErrorCapture();

    const std::vector<Report>& Reports() const { return m_reports; }

private:
    std::vector<Report> m_reports;
};
