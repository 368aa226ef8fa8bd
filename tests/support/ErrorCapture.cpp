#include "ErrorCapture.h"

#include <utility>

ErrorCapture::ErrorCapture()
{
    m_previous = SetErrorSink([this](const std::string& caption, const std::string& text) {
        m_reports.push_back({caption, text});
    });
}

ErrorCapture::~ErrorCapture()
{
    SetErrorSink(std::move(m_previous));
}
