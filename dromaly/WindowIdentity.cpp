/*
 * Gives the current GLX window its class, host name, process id and icon, by which a desktop can
 * match it to the program. SetWindowIdentity withdraws a mapped window, sets the properties and
 * maps it again. The icon is the first usable PNG found in the data folders; without one the
 * window simply gets no icon property. A GLX context must be current, or nothing is done.
 */
#include "WindowIdentity.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <png.h>
#include <unistd.h>

#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

constexpr const char* ProgramName = "dromaly";
constexpr const char* IconInTheme = "icons/hicolor/48x48/apps/dromaly.png";

// The data folders to look in, in order: the one this program is installed with (bin/'s
// sibling share/), then the user's and the system's (XDG base directories).
std::vector<std::filesystem::path> DataFolders()
{
    std::vector<std::filesystem::path> folders;
    std::error_code error;
    // The link gives the program's real path: /opt/x/bin/dromaly leads to /opt/x/share. If it
    // cannot be read, this folder is left out.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        folders.push_back(self.parent_path().parent_path() / "share");
    const char* home = std::getenv("XDG_DATA_HOME");
    const char* user = std::getenv("HOME");
    if (home && *home)
        folders.emplace_back(home);
    else if (user && *user)
        folders.push_back(std::filesystem::path(user) / ".local/share");
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::string list = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
    // Splits at colons and skips empty parts: "/a::/b" gives /a and /b. With no colon left, find
    // returns npos, which min cuts to the list's length; start then passes the end and the loop
    // stops.
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        if (end > start)
            folders.emplace_back(list.substr(start, end - start));
        start = end + 1;
    }
    return folders;
}

// _NET_WM_ICON's data: width, height, then one 0xAARRGGBB value a pixel, each in a long.
std::vector<unsigned long> IconData(const std::filesystem::path& file)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str()))
        return {};
    image.format = PNG_FORMAT_BGRA; // in memory B, G, R, A: 0xAARRGGBB on a little-endian machine
    std::vector<png_uint_32> pixels(std::size_t(image.width) * image.height);
    // A row stride of 0 means rows packed without gaps, which is how the vector is sized.
    if (pixels.empty() || !png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    // Xlib takes 32-bit property items as an array of long, even where a long has 64 bits, so the
    // pixels are widened one by one and cannot be passed as they are.
    std::vector<unsigned long> data(2 + pixels.size());
    data[0] = image.width;
    data[1] = image.height;
    std::copy(pixels.begin(), pixels.end(), data.begin() + 2);
    return data;
}

std::vector<unsigned long> ThemeIcon()
{
    for (const std::filesystem::path& folder : DataFolders()) {
        std::error_code error;
        const std::filesystem::path file = folder / IconInTheme;
        if (std::filesystem::is_regular_file(file, error)) {
            // A file that cannot be decoded gives empty data, and the search moves on to the next
            // folder.
            if (std::vector<unsigned long> data = IconData(file); !data.empty())
                return data;
        }
    }
    return {};
}

void SetClass(Display* display, Window window)
{
    // XClassHint wants writable strings, so the constant is copied; the copy serves as both
    // instance and class name.
    std::string name = ProgramName;
    XClassHint hint{name.data(), name.data()};
    XSetClassHint(display, window, &hint);
}

void SetProcess(Display* display, Window window)
{
    char host[256] = {};
    // The last byte is held back from gethostname and stays zero, so even a cut-off name is
    // terminated.
    if (gethostname(host, sizeof host - 1) == 0) {
        char* hosts[] = {host};
        XTextProperty text{};
        if (XStringListToTextProperty(hosts, 1, &text)) {
            XSetWMClientMachine(display, window, &text);
            XFree(text.value);
        }
    }
    // Widened for the same reason as the icon's pixels: format 32 is read as longs.
    const unsigned long pid = static_cast<unsigned long>(getpid());
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
}

void SetIcon(Display* display, Window window)
{
    const std::vector<unsigned long> icon = ThemeIcon();
    if (icon.empty())
        return;
    // The length counts items, not bytes: a 48 × 48 icon has 2 + 2304 = 2306.
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(icon.data()), int(icon.size()));
}

} // namespace

void SetWindowIdentity()
{
    Display* display = glXGetCurrentDisplay();
    const Window window = glXGetCurrentDrawable();
    if (!display || window == None)
        return;
    // A window manager reads the class when it takes the window on: freeglut has mapped it
    // already, so it is withdrawn for the moment the properties take.
    XWindowAttributes attributes{};
    // Remembered so that a window that was not mapped on entry is not mapped at the end.
    const bool mapped = XGetWindowAttributes(display, window, &attributes) && attributes.map_state != IsUnmapped;
    if (mapped)
        XWithdrawWindow(display, window, DefaultScreen(display));
    // The properties must all be set before XMapWindow, when the window manager takes the window
    // on anew.
    SetClass(display, window);
    SetProcess(display, window);
    SetIcon(display, window);
    if (mapped)
        XMapWindow(display, window);
    // Sends the buffered requests now, so the window does not stay withdrawn until some later Xlib
    // call.
    XFlush(display);
}
