// Starts one program on the X display in DISPLAY and prints, in microseconds from just before the
// start, when its top-level window was mapped and when its first frame was drawn into that window
// (the first X Damage report on it whose content is more than one flat colour); then ends the program.
// It watches the X server, and reads the CPU time the program's threads have used by that first frame
// from the kernel: the program is not told that it is being measured.
// Usage: first_frame_watch PROGRAM [FRAME.ppm]   Prints "MAP_US FRAME_US CPU_US", and writes that first
// frame to FRAME.ppm when given; exits 1 on no frame within 10 s.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <cstdio>
#include <map>

extern char** environ;

namespace {

long long NowMicros() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000LL + now.tv_nsec / 1000;
}

// Windows come and go under the window manager; a request on one that has gone is not a fault here.
int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

long PidOf(Display* display, Window window) {
    static const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                           &data) == Success &&
        data && format == 32 && items == 1)
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return pid;
}

// The frame as a binary PPM, which ImageMagick's compare reads.
void WritePpm(XImage* image, const char* path) {
    FILE* file = std::fopen(path, "wb");
    if (!file) return;
    std::fprintf(file, "P6\n%d %d\n255\n", image->width, image->height);
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            const unsigned char rgb[3] = {static_cast<unsigned char>((pixel & image->red_mask) >> 16),
                                          static_cast<unsigned char>((pixel & image->green_mask) >> 8),
                                          static_cast<unsigned char>(pixel & image->blue_mask)};
            std::fwrite(rgb, 1, 3, file);
        }
    std::fclose(file);
}

// A window that has only been cleared shows one colour; a frame of widgets shows text and borders.
// A frame with content is written to FRAME when one is named.
bool HasContent(Display* display, Window window, const char* frame) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) return false;
    const unsigned long first = XGetPixel(image, 0, 0);
    bool varied = false;
    for (int y = 0; y < image->height && !varied; y += 2)
        for (int x = 0; x < image->width && !varied; x += 2) varied = XGetPixel(image, x, y) != first;
    if (varied && frame) WritePpm(image, frame);
    XDestroyImage(image);
    return varied;
}

// The CPU time of all the program's threads so far, ended ones included, from the kernel's CPU clock of
// the process: a figure the machine's other work disturbs far less than the wall time. -1 when it cannot
// be read.
long long CpuMicros(pid_t pid) {
    clockid_t clock = 0;
    timespec used{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &used) != 0) return -1;
    return used.tv_sec * 1000000LL + used.tv_nsec / 1000;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: first_frame_watch PROGRAM [FRAME.ppm]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    int damageEvent = 0, damageError = 0;
    if (!display || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "first_frame_watch: no X display with the Damage extension\n");
        return 2;
    }
    int major = 1, minor = 1;
    XDamageQueryVersion(display, &major, &minor);
    XSetErrorHandler(IgnoreErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    char* programArgv[] = {argv[1], nullptr};
    const long long start = NowMicros();
    // The program's own output would only mix with the figures.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[1], &quiet, nullptr, programArgv, environ) != 0) {
        std::perror("first_frame_watch: spawn");
        return 2;
    }

    std::map<Window, Damage> watched;  // every new top-level window, until it is known whose it is
    long long mapped = -1, framed = -1, cpu = -1;
    while (framed < 0 && NowMicros() - start < 10'000'000) {
        if (!XPending(display)) {
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1, 100);
            if (!XPending(display)) continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        const long long at = NowMicros();
        if (event.type == CreateNotify && event.xcreatewindow.parent == root &&
            !event.xcreatewindow.override_redirect) {
            const Window window = event.xcreatewindow.window;
            // Before the window manager has mapped it, so that no drawing into it can be missed.
            XSelectInput(display, window, StructureNotifyMask);
            watched[window] = XDamageCreate(display, window, XDamageReportNonEmpty);
        } else if (event.type == MapNotify && event.xmap.event == event.xmap.window &&
                   watched.count(event.xmap.window)) {
            if (mapped < 0 && PidOf(display, event.xmap.window) == pid) mapped = at - start;
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            XDamageSubtract(display, damage.damage, None, None);
            if (watched.count(damage.drawable) && PidOf(display, damage.drawable) == pid &&
                HasContent(display, damage.drawable, argc == 3 ? argv[2] : nullptr)) {
                framed = at - start;
                cpu = CpuMicros(pid);
            }
        }
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    if (framed < 0) {
        std::fprintf(stderr, "first_frame_watch: no frame of %s within 10 s\n", argv[1]);
        return 1;
    }
    std::printf("%lld %lld %lld\n", mapped, framed, cpu);
    return 0;
}
