// SPDX-License-Identifier: MIT
// Starts a program and reports how long it took from exec to its first top-level window being
// mapped, then its resident memory once that window has been up for a moment:
//   map_timer SETTLE_MS PROGRAM [ARGS...]   prints "<ms> <rss kB> <pss kB>"
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <unistd.h>

#include <sys/wait.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

long WindowPid(Display* display, Window window) {
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &remaining, &data) == Success &&
        data != nullptr) {
        if (format == 32 && count == 1) {
            pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
        }
        XFree(data);
    }
    return pid;
}

// The window, or a window manager's frame holding it, belongs to the process.
bool IsProgramsWindow(Display* display, Window window, pid_t pid) {
    if (WindowPid(display, window) == pid) {
        return true;
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    bool found = false;
    if (XQueryTree(display, window, &root, &parent, &children, &count) != 0) {
        for (unsigned int i = 0; i < count && !found; ++i) {
            found = WindowPid(display, children[i]) == pid;
        }
        if (children != nullptr) {
            XFree(children);
        }
    }
    return found;
}

// Resident and proportional set sizes in kB.
std::pair<long, long> Memory(pid_t pid) {
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    long rss = -1;
    long pss = -1;
    std::string key;
    long value = 0;
    std::string unit;
    while (rollup >> key) {
        if (key == "Rss:" && rollup >> value >> unit) {
            rss = value;
        } else if (key == "Pss:" && rollup >> value >> unit) {
            pss = value;
        } else {
            rollup.ignore(1 << 16, '\n');
        }
    }
    return {rss, pss};
}

int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SETTLE_MS PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const int settleMs = std::atoi(argv[1]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "map_timer: no X display\n");
        return 2;
    }
    // Windows may go away between an event and a look at them.
    XSetErrorHandler(IgnoreErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        // The program's own messages would only clutter the figures.
        if (std::FILE* nowhere = std::fopen("/dev/null", "w")) {
            dup2(fileno(nowhere), STDOUT_FILENO);
            dup2(fileno(nowhere), STDERR_FILENO);
        }
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    // Every new top-level window is watched for its own MapNotify: with a window manager the
    // client is mapped inside a frame, and only the client carries the program's process id.
    double mappedMs = -1;
    const auto giveUp = start + std::chrono::seconds(20);
    while (mappedMs < 0 && Clock::now() < giveUp) {
        while (XPending(display) == 0) {
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child) {
                std::fprintf(stderr, "map_timer: the program ended before it showed a window\n");
                return 1;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            if (Clock::now() >= giveUp) {
                break;
            }
        }
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            Window candidate = 0;
            if (event.type == CreateNotify && !event.xcreatewindow.override_redirect) {
                const Window created = event.xcreatewindow.window;
                XSelectInput(display, created, StructureNotifyMask);
                // It may have been mapped before it was watched.
                XWindowAttributes attributes;
                if (XGetWindowAttributes(display, created, &attributes) != 0 &&
                    attributes.map_state != IsUnmapped) {
                    candidate = created;
                }
            } else if (event.type == MapNotify && !event.xmap.override_redirect) {
                candidate = event.xmap.window;
            }
            if (candidate != 0 && IsProgramsWindow(display, candidate, child)) {
                mappedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                break;
            }
        }
    }
    if (mappedMs < 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        std::fprintf(stderr, "map_timer: no window was mapped\n");
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const auto [rss, pss] = Memory(child);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    std::printf("%.1f %ld %ld\n", mappedMs, rss, pss);
    return 0;
}
