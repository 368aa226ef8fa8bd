#include "ErrorCapture.h"

#include "ErrorReport.h"

ErrorCapture::ErrorCapture()
{
    SetErrorSink([this](const std::string& caption, const std::string& text) {
        m_reports.push_back({caption, text});
    });
}

ErrorCapture::~ErrorCapture()
{
    SetErrorSink(nullptr);
}
