/*
 * Finds out whether something else decorates and manages top-level windows, and flushes pending
 * display events for callers that need them handled now. The first question goes by Qt's platform
 * name; only "xcb" needs a real query, made over Qt's own X11 connection through window
 * properties. The answer is kept in one file-wide optional that the setter can fill or clear. The
 * event delivery shares the same connection lookup and does less when there is none.
 */
#include "platform/qt/display.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>

#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace pmqt {

namespace {

// Empty means not asked yet; once filled it is returned without another query until
// SetWindowManagerRuns replaces it.
std::optional<bool> decided;

// The window a WINDOW property of `window` names; XCB_WINDOW_NONE when it has none or the
// window does not exist.
xcb_window_t WindowProperty(xcb_connection_t *c, xcb_window_t window, xcb_atom_t property)
{
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, property, XCB_ATOM_WINDOW, 0, 1), nullptr);
    if (!reply)
        return XCB_WINDOW_NONE;
    xcb_window_t named = XCB_WINDOW_NONE;
    // A missing property still yields a reply, with type none and no data, so type, format and
    // length are checked before four bytes are copied.
    if (reply->type == XCB_ATOM_WINDOW && reply->format == 32 &&
        xcb_get_property_value_length(reply) >= static_cast<int>(sizeof named))
        std::memcpy(&named, xcb_get_property_value(reply), sizeof named);
    // xcb hands out replies allocated with malloc; the caller frees them.
    std::free(reply);
    return named;
}

xcb_connection_t *X11Connection()
{
    // The application object must exist before its native interface can be fetched; null tells
    // callers to skip everything X11.
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

bool X11ManagerRuns()
{
    xcb_connection_t *c = X11Connection();
    if (!c)
        return false;
    static const char name[] = "_NET_SUPPORTING_WM_CHECK";
    // The 1 asks only for an existing atom, so the query does not create the name on the server.
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 1, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    if (!atom)
        return false;
    const xcb_atom_t check = atom->atom;
    std::free(atom);
    if (check == XCB_ATOM_NONE)
        return false; // no manager ever announced itself on this display
    bool runs = false;
    // One screen with a live manager is enough to end the loop.
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem && !runs;
         xcb_screen_next(&it)) {
        const xcb_window_t child = WindowProperty(c, it.data->root, check);
        runs = child != XCB_WINDOW_NONE && WindowProperty(c, child, check) == child;
    }
    return runs;
}

bool AskDisplay()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb"))
        return X11ManagerRuns();
    // A prefix test, so that variants such as "wayland-egl" match too.
    if (platform.startsWith(QLatin1String("wayland")))
        return true;
    static const char *const unmanaged[] = {
        "offscreen", "minimal", "minimalegl", "linuxfb", "eglfs", "vnc", "vkkhrdisplay"};
    for (const char *name : unmanaged)
        if (platform == QLatin1String(name))
            return false;
    return true; // the desktops of other systems always have one
}

} // namespace

bool WindowManagerRuns()
{
    // Before the application exists the answer is false but not stored, so a later call still asks
    // the display.
    if (!decided && qGuiApp)
        decided = AskDisplay();
    return decided.value_or(false);
}

void SetWindowManagerRuns(std::optional<bool> answer) { decided = answer; }

void DeliverDisplayEvents()
{
    xcb_connection_t *c = X11Connection();
    // Waiting for this reply forces the round trip; its content is unused, and freeing a null
    // reply is harmless.
    if (c)
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    QCoreApplication::processEvents();
    if (!c)
        return;
    // Five rounds of 2 ms wait at least 10 ms in all, handling whatever has arrived after each
    // pause.
    for (int round = 0; round < 5; ++round) {
        QThread::msleep(2);
        QCoreApplication::processEvents();
    }
}

} // namespace pmqt
