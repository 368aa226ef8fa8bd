#include "PaintHelperThread.h"

#include <cstddef>

#include <QThreadPool>

#include <pthread.h>

namespace {

// The pieces are short loops over rows with buffers of a few kilobytes.
constexpr std::size_t StackBytes = 512 * 1024;

// Whether a thread of the helper's stack size can be made now: one is made and joined. The pool
// gives no word when its thread fails to start (the task it was given is simply never run), so
// this asks first; joined, the thread has handed its room back for the pool's own.
bool CanMakeThread()
{
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return false;
    pthread_t thread;
    const bool made = pthread_attr_setstacksize(&attributes, StackBytes) == 0 &&
                      pthread_create(
                          &thread, &attributes, [](void*) -> void* { return nullptr; }, nullptr) == 0;
    pthread_attr_destroy(&attributes);
    return made && pthread_join(thread, nullptr) == 0;
}

} // namespace

bool StartPaintHelperThread()
{
    if (!qEnvironmentVariableIsSet("QT_NO_GUI_THREADPOOL"))
        qputenv("QT_NO_GUI_THREADPOOL", "1");
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(1);
    pool->setExpiryTimeout(-1);
    pool->setStackSize(uint(StackBytes));
    if (!CanMakeThread())
        return false;
    pool->start([] {});
    return true;
}
