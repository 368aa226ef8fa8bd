// Counts a program's buffer swaps for the frame-rate benchmark. Preloaded, it stands in for
// glXSwapBuffers and passes every call on. The clock starts at the tenth swap, well after the
// window's first pictures; once SWAP_COUNT_SECONDS (5 unless set) have passed, it writes
// "frames seconds" (the swaps since then, and the time they took) to the file that
// SWAP_COUNT_FILE names, once.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <GL/glx.h>
#include <dlfcn.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Count {
    static constexpr long WarmUp = 10;
    long frames = -WarmUp;
    Clock::time_point first;
    bool written = false;

    void Swapped(Clock::time_point now)
    {
        if (++frames <= 0) {
            first = now;
            return;
        }
        const char* seconds = std::getenv("SWAP_COUNT_SECONDS");
        const double elapsed = std::chrono::duration<double>(now - first).count();
        if (written || elapsed < (seconds ? std::atof(seconds) : 5.0))
            return;
        written = true;
        const char* path = std::getenv("SWAP_COUNT_FILE");
        if (std::FILE* file = path ? std::fopen(path, "w") : nullptr) {
            std::fprintf(file, "%ld %.6f\n", frames, elapsed);
            std::fclose(file);
        }
    }
};

Count count;

} // namespace

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable)
{
    using Swap = void (*)(Display*, GLXDrawable);
    static const auto swap = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    if (swap)
        swap(display, drawable);
    count.Swapped(Clock::now());
}
