// How long each field stays on the screen, seen from outside the program: one pixel of the
// root window is read about every millisecond for a while, and the times between its changes
// are the fields' lengths. Prints "FIELDS MILLISECONDS": how many whole fields were seen and
// their typical length: the mean of the lengths within 15 % of their median. The mean evens
// out the sampling's steps; leaving out what lies far from the median leaves out the fields
// that a busy machine made miss a blank, which stay a whole refresh period longer.
//
//     field-timer X Y SECONDS
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using Clock = std::chrono::steady_clock;

bool ReadPixel(Display* display, Window root, int x, int y, unsigned long& pixel)
{
    XImage* image = XGetImage(display, root, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return false;
    pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return true;
}

double TypicalLength(std::vector<double> lengths)
{
    std::sort(lengths.begin(), lengths.end());
    const double median = lengths[lengths.size() / 2];
    double sum = 0;
    int count = 0;
    for (double length : lengths) {
        if (length >= median * 0.85 && length <= median * 1.15) {
            sum += length;
            ++count;
        }
    }
    return sum / count;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: field-timer X Y SECONDS\n");
        return 2;
    }
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
    const auto duration = std::chrono::duration<double>(std::atof(argv[3]));
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "field-timer: no display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);

    std::vector<double> changes; // milliseconds from the start
    unsigned long last = 0;
    bool first = true;
    const Clock::time_point start = Clock::now();
    for (Clock::time_point now = start; now - start < duration; now = Clock::now()) {
        unsigned long pixel = 0;
        if (!ReadPixel(display, root, x, y, pixel))
            break;
        const double at = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (!first && pixel != last)
            changes.push_back(at);
        first = false;
        last = pixel;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    XCloseDisplay(display);

    std::vector<double> lengths;
    for (std::size_t i = 1; i < changes.size(); ++i)
        lengths.push_back(changes[i] - changes[i - 1]);
    if (lengths.empty()) {
        std::printf("0 0\n");
        return 0;
    }
    std::printf("%zu %.2f\n", lengths.size(), TypicalLength(lengths));
    return 0;
}
