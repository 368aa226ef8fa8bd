#pragma once

// Qt's busy cursor over the whole program while it lives: for work that keeps the event loop
// waiting long enough for a user to wonder.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};
