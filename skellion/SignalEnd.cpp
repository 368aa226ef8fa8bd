#include "SignalEnd.h"

#include <cerrno>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QMetaObject>

#include <SDL.h>

#include "DisplaySetup.h"
#include "Messages.h"

namespace {

volatile std::sig_atomic_t g_signal = 0;
int g_wakeWrite = -1;

void NoteSignal(int signal)
{
    if (!g_signal)
        g_signal = signal;
    const int savedErrno = errno;
    const char byte = 0;
    // A full pipe already holds a wake-up.
    [[maybe_unused]] const ssize_t written = ::write(g_wakeWrite, &byte, 1);
    errno = savedErrno;
}

[[noreturn]] void RaiseAgain(int signal)
{
    std::signal(signal, SIG_DFL);
    sigset_t unblocked;
    sigemptyset(&unblocked);
    sigaddset(&unblocked, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &unblocked, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);
}

void EndFromQt()
{
    // Here from a message box's or the dialog's loop, maybe with the display in full screen.
    ReleaseDisplay();
    SDL_Quit();
    RaiseAgain(g_signal);
}

void Watch(int wakeRead)
{
    char byte;
    while (::read(wakeRead, &byte, 1) < 0 && errno == EINTR) {
    }
    PostCloseRequest();
    QMetaObject::invokeMethod(QCoreApplication::instance(), EndFromQt, Qt::QueuedConnection);
}

} // namespace

void InstallSignalEnd()
{
    int wake[2];
    if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0)
        return; // the signals keep their default action
    // Only the writing end may not block: the watcher waits on the reading end.
    ::fcntl(wake[0], F_SETFL, 0);
    g_wakeWrite = wake[1];
    std::thread(Watch, wake[0]).detach();
    // SDL would otherwise take the signals over when they are not left at their default.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int signal : {SIGINT, SIGTERM})
        ::sigaction(signal, &action, nullptr);
}

void EndIfSignalled()
{
    if (g_signal)
        RaiseAgain(g_signal);
}
