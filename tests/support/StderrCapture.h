#pragma once

#include <string>

// Everything written to the process's standard error while it lives, by Qt, by a library's
// fprintf or by a write to descriptor 2, kept in a temporary file instead; puts the stream back
// when it goes.
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // What was written so far.
    std::string Text() const;

private:
    int m_saved;
    int m_capture;
};
