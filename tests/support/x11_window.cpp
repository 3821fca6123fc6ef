/*
 * Finds, measures, closes and captures windows through Xlib, and writes pixels as a PNG. Each X11
 * call opens a display connection of its own through Display_ and drops it on return, so only the
 * window id links one call to the next. X11FindWindow repeats Search from the root window until a
 * match turns up, then lets X11QueryWindow fill in the result.
 */
#include "tests/support/x11_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <thread>

#include <stb/stb_image_write.h>

namespace {

// A window can vanish between finding and asking (the game re-opens its
// window to switch to full screen): report such errors as failed calls
// instead of letting Xlib end the test program.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// The comma operator installs the error handler before the connection opens. The handler applies
// to the whole process and stays after the close. d is null when no server answers, so callers
// test it first.
struct Display_ {
    Display* d = (XSetErrorHandler(IgnoreXError), XOpenDisplay(nullptr));
    ~Display_() {
        if (d) XCloseDisplay(d);
    }
};

std::string TitleOf(Display* d, Window w) {
    char* name = nullptr;
    std::string title;
    if (XFetchName(d, w, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

// Returns 0 when the window has no such property, which no wanted pid matches.
long PidOf(Display* d, Window w) {
    Atom type;
    int format;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    Atom prop = XInternAtom(d, "_NET_WM_PID", False);
    if (XGetWindowProperty(d, w, prop, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after, &data) == Success &&
        data && n == 1) {
        // Xlib hands out 32-bit property items as longs, even where a long has 64 bits.
        pid = long(*reinterpret_cast<unsigned long*>(data));
    }
    if (data) XFree(data);
    return pid;
}

// Depth first, parent before children, and the first match wins. A window that fails the test is
// still searched, since a window manager may put the titled window inside a frame.
Window Search(Display* d, Window w, const std::string& title, long pid) {
    XWindowAttributes a;
    if (XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable && (title.empty() || TitleOf(d, w) == title) &&
        (pid == 0 || PidOf(d, w) == pid)) {
        return w;
    }
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    Window found = 0;
    if (XQueryTree(d, w, &root, &parent, &children, &n)) {
        for (unsigned i = 0; i < n && !found; ++i) found = Search(d, children[i], title, pid);
        if (children) XFree(children);
    }
    return found;
}

}  // namespace

bool X11QueryWindow(unsigned long id, X11WindowInfo* info) {
    Display_ x;
    if (!x.d) return false;
    XWindowAttributes a;
    if (!XGetWindowAttributes(x.d, id, &a)) return false;
    Window child;
    int rx = 0, ry = 0;
    // The attributes give a position relative to the parent, so the window's own origin is
    // translated to root coordinates instead.
    XTranslateCoordinates(x.d, id, DefaultRootWindow(x.d), 0, 0, &rx, &ry, &child);
    info->id = id;
    info->x = rx;
    info->y = ry;
    info->width = a.width;
    info->height = a.height;
    info->title = TitleOf(x.d, id);
    return true;
}

bool X11FindWindow(const std::string& title, double seconds, X11WindowInfo* info, long pid) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
        {
            // This scope closes the connection before the sleep; the do loop makes one attempt
            // even when seconds is 0.
            Display_ x;
            if (!x.d) return false;
            Window w = Search(x.d, DefaultRootWindow(x.d), title, pid);
            if (w) return X11QueryWindow(w, info);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

bool X11SendCloseRequest(unsigned long id) {
    Display_ x;
    if (!x.d) return false;
    XEvent e = {};
    e.xclient.type = ClientMessage;
    e.xclient.window = id;
    e.xclient.message_type = XInternAtom(x.d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(x.d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // Success means the request was sent, not that the window has closed.
    bool ok = XSendEvent(x.d, id, False, NoEventMask, &e) != 0;
    XFlush(x.d);
    return ok;
}

bool X11Capture(unsigned long id, int* width, int* height, std::vector<uint32_t>* pixels) {
    Display_ x;
    if (!x.d) return false;
    XWindowAttributes a;
    if (!XGetWindowAttributes(x.d, id, &a)) return false;
    XImage* img = XGetImage(x.d, id, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (!img) return false;
    *width = a.width;
    *height = a.height;
    pixels->resize(size_t(a.width) * a.height);
    for (int y = 0; y < a.height; ++y) {
        for (int xx = 0; xx < a.width; ++xx) {
            (*pixels)[size_t(y) * a.width + xx] = 0xFF000000u | uint32_t(XGetPixel(img, xx, y) & 0xFFFFFF);
        }
    }
    XDestroyImage(img);
    return true;
}

// The buffer is sized from width and height, so pixels must hold no more than width * height
// values. 0xFF102030 becomes the bytes 10 20 30 FF.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels) {
    std::vector<unsigned char> rgba(size_t(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); ++i) {
        uint32_t p = pixels[i];
        rgba[i * 4 + 0] = (p >> 16) & 0xFF;
        rgba[i * 4 + 1] = (p >> 8) & 0xFF;
        rgba[i * 4 + 2] = p & 0xFF;
        rgba[i * 4 + 3] = (p >> 24) & 0xFF;
    }
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}
