/*
 * Swaps in an error sink that stores reports in a list, and restores the previous one on
 * destruction.
 */
#include "ErrorCapture.h"

#include <utility>

ErrorCapture::ErrorCapture() : ErrorCapture([](ErrorSink record) { return record; }) {}

ErrorCapture::ErrorCapture(const std::function<ErrorSink(ErrorSink)>& route)
{
    // The sink captures this object's address, so the object must stay where it is.
    m_previous = SetErrorSink(route([this](const std::string& caption, const std::string& text) {
        m_reports.push_back({caption, text});
    }));
}

ErrorCapture::~ErrorCapture()
{
    SetErrorSink(std::move(m_previous));
}

QStringList ErrorCapture::Texts() const
{
    QStringList texts;
    for (const Report& report : m_reports)
        texts << QString::fromStdString(report.text);
    return texts;
}
