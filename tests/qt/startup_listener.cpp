// Listens on the root window of the X display in DISPLAY for one startup notification (the freedesktop
// protocol: a _NET_STARTUP_INFO_BEGIN client message and _NET_STARTUP_INFO ones after it, 20 bytes each,
// the text ending at its first NUL) and prints its text. Prints "listening" first, once it listens.
// Usage: startup_listener SECONDS   Exits 1 when no notification came within SECONDS.
#include <X11/Xlib.h>
#include <poll.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

long long NowSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec;
}

}  // namespace

int main(int argc, char** argv) {
    const long long seconds = argc == 2 ? std::atoll(argv[1]) : 10;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup_listener: no X display\n");
        return 2;
    }
    const Atom begin = XInternAtom(display, "_NET_STARTUP_INFO_BEGIN", False);
    const Atom more = XInternAtom(display, "_NET_STARTUP_INFO", False);
    // Launchers and programs send these to the root with the property-change mask.
    XSelectInput(display, DefaultRootWindow(display), PropertyChangeMask);
    XSync(display, False);
    std::puts("listening");
    std::fflush(stdout);

    const long long start = NowSeconds();
    std::string text;
    bool begun = false;
    while (NowSeconds() - start < seconds) {
        if (!XPending(display)) {
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1, 100);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != ClientMessage || event.xclient.format != 8) continue;
        if (event.xclient.message_type == begin) {
            begun = true;
            text.clear();
        } else if (event.xclient.message_type != more || !begun) {
            continue;
        }
        for (const char byte : event.xclient.data.b) {
            if (byte == '\0') {
                std::printf("%s\n", text.c_str());
                XCloseDisplay(display);
                return 0;
            }
            text += byte;
        }
    }
    std::fprintf(stderr, "startup_listener: no startup notification within %lld s\n", seconds);
    XCloseDisplay(display);
    return 1;
}
