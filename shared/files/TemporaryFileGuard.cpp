#include "files/TemporaryFileGuard.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

constexpr int CoveredSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int CoveredCount = sizeof CoveredSignals / sizeof CoveredSignals[0];

// What the handler reads: globals, since a handler gets nothing else. The name is complete
// before `registered` says so.
struct Registration {
    char name[PATH_MAX];
    volatile std::sig_atomic_t registered;
    struct sigaction previous[CoveredCount];
    bool installed[CoveredCount];
};
Registration g_registration{};

void RemoveAndEnd(int signal)
{
    if (g_registration.registered)
        ::unlink(g_registration.name);
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    ::sigaction(signal, &defaultAction, nullptr);
    // Blocked while this handler runs: delivered, with its default action, as it returns.
    ::raise(signal);
}

// The covered signals held back in the calling thread while it lives.
class HeldSignals {
public:
    HeldSignals()
    {
        sigset_t held;
        sigemptyset(&held);
        for (int signal : CoveredSignals)
            sigaddset(&held, signal);
        ::pthread_sigmask(SIG_BLOCK, &held, &m_previous);
    }
    ~HeldSignals() { ::pthread_sigmask(SIG_SETMASK, &m_previous, nullptr); }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

private:
    sigset_t m_previous;
};

// Takes over the covered signals whose action is the default one.
void InstallHandlers()
{
    // The others wait while the handler runs, so the first signal is the one that ends it.
    struct sigaction cleanup {};
    cleanup.sa_handler = RemoveAndEnd;
    sigemptyset(&cleanup.sa_mask);
    for (int signal : CoveredSignals)
        sigaddset(&cleanup.sa_mask, signal);
    for (int i = 0; i < CoveredCount; ++i) {
        struct sigaction& previous = g_registration.previous[i];
        const bool byDefault = ::sigaction(CoveredSignals[i], nullptr, &previous) == 0 &&
                               !(previous.sa_flags & SA_SIGINFO) && previous.sa_handler == SIG_DFL;
        g_registration.installed[i] = byDefault && ::sigaction(CoveredSignals[i], &cleanup, nullptr) == 0;
    }
}

void RestoreHandlers()
{
    for (int i = 0; i < CoveredCount; ++i) {
        if (g_registration.installed[i])
            ::sigaction(CoveredSignals[i], &g_registration.previous[i], nullptr);
        g_registration.installed[i] = false;
    }
}

} // namespace

TemporaryFileGuard::~TemporaryFileGuard()
{
    Forget();
}

int TemporaryFileGuard::Create(const char* name, int flags, mode_t mode)
{
    Forget();
    const HeldSignals held;
    const int descriptor = ::open(name, flags, mode);
    if (descriptor < 0 || g_registration.registered || std::strlen(name) >= sizeof g_registration.name)
        return descriptor;
    std::strcpy(g_registration.name, name);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    g_registration.registered = 1;
    InstallHandlers();
    m_holds = true;
    return descriptor;
}

void TemporaryFileGuard::Forget()
{
    if (!m_holds)
        return;
    g_registration.registered = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    RestoreHandlers();
    m_holds = false;
}
