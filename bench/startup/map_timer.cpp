// SPDX-License-Identifier: MIT
// Starts a program and reports how long it took from exec to its first top-level window being
// mapped, then its resident memory once that window has been up for a moment, and how long
// after the window appeared the program gave the sound server its first sound:
//   map_timer SETTLE_MS PROGRAM [ARGS...]   prints "<ms> <rss kB> <pss kB> <sound ms>"
// The sound figure is -1 when no sound came while the window settled, or there is no sound
// server to watch.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <pulse/pulseaudio.h>

#include <unistd.h>

#include <sys/wait.h>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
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

// Watches the sound server for the first playback stream opened after a given moment: the
// moment a program hands its first sound to the server, which starts playing it at once. (The
// test desktop's sink has no clock of its own, so what its monitor gives back cannot be timed.)
class StreamWatch {
public:
    StreamWatch() {
        if (loop_ == nullptr) {
            return;
        }
        context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_.get()), "map_timer");
        if (context_ == nullptr) {
            return;
        }
        pa_context_set_state_callback(context_, &StreamWatch::OnState, this);
        pa_context_set_subscribe_callback(context_, &StreamWatch::OnEvent, this);
        if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
            pa_threaded_mainloop_start(loop_.get()) < 0) {
            return;
        }
        // Waits until the subscription is in place or the connection has failed.
        pa_threaded_mainloop_lock(loop_.get());
        while (!settled_) {
            pa_threaded_mainloop_wait(loop_.get());
        }
        pa_threaded_mainloop_unlock(loop_.get());
    }
    ~StreamWatch() {
        if (context_ != nullptr) {
            pa_threaded_mainloop_lock(loop_.get());
            pa_context_disconnect(context_);
            pa_threaded_mainloop_unlock(loop_.get());
        }
        if (loop_ != nullptr) {
            pa_threaded_mainloop_stop(loop_.get());
        }
        if (context_ != nullptr) {
            pa_context_unref(context_);
        }
    }
    StreamWatch(const StreamWatch&) = delete;
    StreamWatch& operator=(const StreamWatch&) = delete;

    // Streams opened before this moment do not count.
    void CountFrom(Clock::time_point since) {
        if (loop_ == nullptr) {
            return;
        }
        pa_threaded_mainloop_lock(loop_.get());
        since_ = since;
        pa_threaded_mainloop_unlock(loop_.get());
    }

    std::optional<Clock::time_point> FirstStream() {
        if (loop_ == nullptr) {
            return std::nullopt;
        }
        pa_threaded_mainloop_lock(loop_.get());
        const std::optional<Clock::time_point> first = first_;
        pa_threaded_mainloop_unlock(loop_.get());
        return first;
    }

private:
    static void OnState(pa_context* context, void* self) {
        auto& watch = *static_cast<StreamWatch*>(self);
        switch (pa_context_get_state(context)) {
            case PA_CONTEXT_READY:
                pa_operation_unref(pa_context_subscribe(context, PA_SUBSCRIPTION_MASK_SINK_INPUT,
                                                        &StreamWatch::OnSubscribed, self));
                break;
            case PA_CONTEXT_FAILED:
            case PA_CONTEXT_TERMINATED:
                watch.settled_ = true;
                pa_threaded_mainloop_signal(watch.loop_.get(), 0);
                break;
            default:
                break;
        }
    }

    // Whether it succeeded or not, there is nothing more to wait for.
    static void OnSubscribed(pa_context*, int, void* self) {
        auto& watch = *static_cast<StreamWatch*>(self);
        watch.settled_ = true;
        pa_threaded_mainloop_signal(watch.loop_.get(), 0);
    }

    static void OnEvent(pa_context*, pa_subscription_event_type_t type, std::uint32_t, void* self) {
        const Clock::time_point now = Clock::now();
        auto& watch = *static_cast<StreamWatch*>(self);
        if ((type & PA_SUBSCRIPTION_EVENT_TYPE_MASK) == PA_SUBSCRIPTION_EVENT_NEW &&
            !watch.first_ && watch.since_ && now >= *watch.since_) {
            watch.first_ = now;
        }
    }

    std::unique_ptr<pa_threaded_mainloop, decltype(&pa_threaded_mainloop_free)> loop_{
        pa_threaded_mainloop_new(), &pa_threaded_mainloop_free};
    pa_context* context_ = nullptr;
    // Touched by the loop's thread under its lock.
    // The subscription has been answered or the connection has failed.
    bool settled_ = false;
    std::optional<Clock::time_point> since_;
    std::optional<Clock::time_point> first_;
};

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

    // Watching starts first, so that connecting to the sound server is not timed.
    StreamWatch sound;
    const auto start = Clock::now();
    sound.CountFrom(start);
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
    Clock::time_point mappedAt;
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
                mappedAt = Clock::now();
                mappedMs = std::chrono::duration<double, std::milli>(mappedAt - start).count();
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
    const std::optional<Clock::time_point> heard = sound.FirstStream();
    const double soundMs =
        heard ? std::chrono::duration<double, std::milli>(*heard - mappedAt).count() : -1.0;
    std::printf("%.1f %ld %ld %.1f\n", mappedMs, rss, pss, soundMs);
    return 0;
}
