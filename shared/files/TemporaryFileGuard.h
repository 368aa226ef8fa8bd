#pragma once

#include <sys/types.h>

// Makes the temporary file of a write and, until Forget, removes it when SIGINT, SIGTERM or
// SIGHUP ends the program: the handler unlinks the one registered name (unlink is safe in a
// handler), puts the signal's default action back and raises it again, so the program ends as
// the signal would have ended it. Signals that the program ignores or handles itself are left
// as they are. One file at a time: a handler reaches only what a plain global holds, and the
// programs write one file at a time; a second guard while one holds a file makes its file
// without the cover.
class TemporaryFileGuard {
public:
    TemporaryFileGuard() = default;
    ~TemporaryFileGuard();
    TemporaryFileGuard(const TemporaryFileGuard&) = delete;
    TemporaryFileGuard& operator=(const TemporaryFileGuard&) = delete;

    // open(name, flags, mode) with the signals held back in the calling thread until the name
    // is registered, so that no signal comes between the file's making and its cover. The
    // descriptor, or -1 with errno as open set it.
    int Create(const char* name, int flags, mode_t mode);
    // The file was renamed or removed: signals no longer touch the name and get back their
    // earlier actions.
    void Forget();

private:
    bool m_holds = false;
};
