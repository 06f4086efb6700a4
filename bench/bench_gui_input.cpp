// The X client of scripts/bench-gui: sends a person's input to the program with XTEST and times it
// to the window's last new pixels, as the X server reports them through DAMAGE.
//
//   bench_gui_input size WINDOW                      prints the window's size, WIDTHxHEIGHT
//   bench_gui_input maximize WINDOW                  asks the window manager to maximise it and
//                                                    waits until its size settles; prints it
//   bench_gui_input measure WINDOW STEP COUNT        times COUNT steps of STEP over the window's
//                                                    centre: zoom (a wheel notch, in and out in
//                                                    turn), pan (a drag step of the left button,
//                                                    there and back) or move (the pointer moved,
//                                                    there and back)
//   bench_gui_input draw WINDOW MAIN COUNT           times COUNT drawings: F2 in the focused MAIN
//                                                    window, then Return in the dialog it opens;
//                                                    timed from Return
//
// WINDOW and MAIN are X window ids (decimal or 0x hexadecimal). A step's time runs from just before
// its input is sent to the last damage event the window's pixels cause before they stay unchanged
// for PLOTAN_BENCH_QUIET_MS milliseconds (default 250), which therefore must be longer than any
// pause inside one repaint. The times of measure and draw are printed one a line in
// milliseconds, then "median M".
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

int Fail(const std::string &what)
{
    std::fprintf(stderr, "bench_gui_input: %s\n", what.c_str());
    return 1;
}

class Client {
public:
    explicit Client(Display *display) : display_(display) { }

    bool Init()
    {
        int major = 0, minor = 0, event = 0, error = 0;
        if (!XTestQueryExtension(display_, &event, &error, &major, &minor))
            return Fail("the X server has no XTEST"), false;
        if (!XDamageQueryExtension(display_, &damageEvent_, &error))
            return Fail("the X server has no DAMAGE"), false;
        const char *quiet = std::getenv("PLOTAN_BENCH_QUIET_MS");
        quiet_ = std::chrono::milliseconds(quiet ? std::max(10, std::atoi(quiet)) : 250);
        return true;
    }

    bool Size(Window window, int &width, int &height)
    {
        XWindowAttributes a {};
        if (!XGetWindowAttributes(display_, window, &a))
            return false;
        width = a.width;
        height = a.height;
        return true;
    }

    // Sends the window manager the request to maximise window in both directions and waits until
    // its size has stayed the same for a second.
    bool Maximize(Window window)
    {
        XEvent e {};
        e.xclient.type = ClientMessage;
        e.xclient.window = window;
        e.xclient.message_type = XInternAtom(display_, "_NET_WM_STATE", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = 1; // add
        e.xclient.data.l[1] =
            static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_VERT", False));
        e.xclient.data.l[2] =
            static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
        e.xclient.data.l[3] = 1; // from a normal application
        XSendEvent(display_, XDefaultRootWindow(display_), False,
            SubstructureRedirectMask | SubstructureNotifyMask, &e);
        XFlush(display_);
        int lastWidth = -1, lastHeight = -1;
        auto since = Clock::now();
        for (const auto end = Clock::now() + std::chrono::seconds(10); Clock::now() < end;) {
            int width = 0, height = 0;
            if (!Size(window, width, height))
                return false;
            if (width != lastWidth || height != lastHeight) {
                lastWidth = width;
                lastHeight = height;
                since = Clock::now();
            } else if (Clock::now() - since > std::chrono::seconds(1)) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // Times count steps of the kind over the window's centre.
    bool Measure(Window window, const std::string &step, int count, std::vector<double> &times)
    {
        int width = 0, height = 0, x = 0, y = 0;
        Window child = 0;
        if (!Size(window, width, height) ||
            !XTranslateCoordinates(display_, window, XDefaultRootWindow(display_), width / 2,
                height / 2, &x, &y, &child))
            return Fail("the window is gone"), false;
        if (step != "zoom" && step != "pan" && step != "move")
            return Fail("unknown step " + step), false;
        Watch(window);
        Motion(x, y);
        if (step == "pan")
            XTestFakeButtonEvent(display_, 1, True, 0);
        XFlush(display_);
        if (!Settle())
            return false;
        // Two steps to warm up, then those that count, each turning back what the one before did,
        // and one more that is not timed where needed to end where they began.
        const int end = count + (count & 1);
        for (int i = -2; i < end; ++i) {
            const bool back = (i & 1) != 0;
            const auto start = Clock::now();
            if (step == "zoom") {
                const unsigned button = back ? 5 : 4;
                XTestFakeButtonEvent(display_, button, True, 0);
                XTestFakeButtonEvent(display_, button, False, 0);
            } else {
                Motion(back ? x : x + (step == "pan" ? 24 : 7), y);
            }
            XFlush(display_);
            const std::optional<Clock::time_point> last = LastDamage();
            if (!last)
                return Fail(step + ": the window showed nothing new"), false;
            if (i >= 0 && i < count)
                times.push_back(Milliseconds(*last - start));
        }
        if (step == "pan")
            XTestFakeButtonEvent(display_, 1, False, 0);
        XFlush(display_);
        Settle();
        return true;
    }

    // Times count drawings: F2 into main, which must have the keyboard, opens the derivatives
    // dialog; Return there draws into window.
    bool Draw(Window window, Window main, int count, std::vector<double> &times)
    {
        Watch(window);
        for (int i = -1; i < count; ++i) {
            XSetInputFocus(display_, main, RevertToParent, CurrentTime);
            XSync(display_, False);
            if (!Settle())
                return false;
            Key(XK_F2);
            if (!FocusLeaves(main))
                return Fail("F2 opened no dialog"), false;
            // The dialog's own drawing ends before Return is sent.
            Settle();
            const auto start = Clock::now();
            Key(XK_Return);
            const std::optional<Clock::time_point> last = LastDamage();
            if (!last)
                return Fail("the drawing showed nothing new"), false;
            if (i >= 0)
                times.push_back(Milliseconds(*last - start));
        }
        return true;
    }

private:
    void Watch(Window window)
    {
        if (!damage_)
            damage_ = XDamageCreate(display_, window, XDamageReportRawRectangles);
        XSync(display_, False);
    }
    void Motion(int x, int y) { XTestFakeMotionEvent(display_, XDefaultScreen(display_), x, y, 0); }
    void Key(KeySym symbol)
    {
        const KeyCode code = XKeysymToKeycode(display_, symbol);
        XTestFakeKeyEvent(display_, code, True, 0);
        XTestFakeKeyEvent(display_, code, False, 0);
        XFlush(display_);
    }

    // Waits up to timeout for the next damage event of the watched window (other events are
    // read and dropped); its time of arrival, or none.
    std::optional<Clock::time_point> NextDamage(Clock::duration timeout)
    {
        const auto end = Clock::now() + timeout;
        for (;;) {
            while (XPending(display_)) {
                XEvent e;
                XNextEvent(display_, &e);
                if (e.type == damageEvent_ + XDamageNotify)
                    return Clock::now();
            }
            const auto left = end - Clock::now();
            if (left <= Clock::duration::zero())
                return std::nullopt;
            pollfd fd {XConnectionNumber(display_), POLLIN, 0};
            poll(&fd, 1,
                static_cast<int>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(left).count()) +
                    1);
        }
    }
    // The time of the last damage event before the window stays unchanged for the quiet time;
    // none when nothing changes within five seconds.
    std::optional<Clock::time_point> LastDamage()
    {
        std::optional<Clock::time_point> last = NextDamage(std::chrono::seconds(5));
        if (!last)
            return std::nullopt;
        while (const std::optional<Clock::time_point> next = NextDamage(quiet_))
            last = next;
        return last;
    }
    // Waits until the window has been unchanged for the quiet time (at most ten seconds).
    bool Settle()
    {
        const auto end = Clock::now() + std::chrono::seconds(10);
        while (NextDamage(quiet_))
            if (Clock::now() > end)
                return Fail("the window does not come to rest"), false;
        return true;
    }
    // Waits up to five seconds until the keyboard focus is on another window than from.
    bool FocusLeaves(Window from)
    {
        for (const auto end = Clock::now() + std::chrono::seconds(5); Clock::now() < end;) {
            Window focus = 0;
            int revert = 0;
            XGetInputFocus(display_, &focus, &revert);
            if (focus != from && focus != PointerRoot && focus != 0)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    Display *display_;
    int damageEvent_ = 0;
    Damage damage_ = 0;
    Clock::duration quiet_ {};
};

bool ParseWindow(const char *text, Window &window)
{
    char *end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 0);
    if (!end || *end || value == 0)
        return false;
    window = value;
    return true;
}

void PrintTimes(std::vector<double> times)
{
    for (double t : times)
        std::printf("%.3f\n", t);
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    const double median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    std::printf("median %.3f\n", median);
}

} // namespace

int main(int argc, char **argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    Window window = 0, main = 0;
    if (argc < 3 || !ParseWindow(argv[2], window) ||
        !((command == "size" && argc == 3) || (command == "maximize" && argc == 3) ||
            (command == "measure" && argc == 5) ||
            (command == "draw" && argc == 5 && ParseWindow(argv[3], main)))) {
        std::fprintf(stderr,
            "usage: bench_gui_input size|maximize WINDOW\n"
            "       bench_gui_input measure WINDOW zoom|pan|move COUNT\n"
            "       bench_gui_input draw WINDOW MAIN COUNT\n");
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return Fail("cannot open the display");
    Client client(display);
    int status = 1;
    if (client.Init()) {
        int width = 0, height = 0;
        std::vector<double> times;
        const int count = argc > 4 ? std::max(1, std::atoi(argv[4])) : 0;
        if (command == "size" || command == "maximize") {
            if ((command == "size" || client.Maximize(window)) &&
                client.Size(window, width, height)) {
                std::printf("%dx%d\n", width, height);
                status = 0;
            } else {
                Fail("the window did not take a size");
            }
        } else if (command == "measure" ? client.Measure(window, argv[3], count, times)
                                        : client.Draw(window, main, count, times)) {
            PrintTimes(times);
            status = 0;
        }
    }
    XCloseDisplay(display);
    return status;
}
