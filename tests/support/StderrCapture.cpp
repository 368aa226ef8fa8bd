/*
 * Swaps descriptor 2 for an unlinked temporary file, which Text() can read repeatedly while
 * capture goes on.
 */
#include "StderrCapture.h"

#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

StderrCapture::StderrCapture()
{
    std::fflush(stderr);
    char name[] = "/tmp/stderr-capture-XXXXXX";
    m_capture = mkstemp(name);
    // The open descriptor keeps the nameless file alive until it is closed.
    if (m_capture >= 0)
        unlink(name);
    m_saved = dup(STDERR_FILENO);
    if (m_capture >= 0)
        dup2(m_capture, STDERR_FILENO);
}

StderrCapture::~StderrCapture()
{
    // Text still buffered must reach the file before descriptor 2 is switched back.
    std::fflush(stderr);
    if (m_saved >= 0) {
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
    }
    if (m_capture >= 0)
        close(m_capture);
}

std::string StderrCapture::Text() const
{
    std::fflush(stderr);
    std::string text;
    if (m_capture < 0)
        return "(standard error could not be captured)";
    char buffer[4096];
    for (off_t at = 0;;) {
        // Descriptor 2 shares this file's offset, so a plain read would move where the next write
        // lands; pread leaves it alone.
        const ssize_t count = pread(m_capture, buffer, sizeof buffer, at);
        if (count <= 0)
            break;
        text.append(buffer, std::size_t(count));
        at += count;
    }
    return text;
}
