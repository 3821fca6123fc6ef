// Looking at and talking to a real window on the X server (Xvfb in ./test)
// from a test, as a window manager or a user would.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct X11WindowInfo {
    unsigned long id = 0;
    int x = 0, y = 0, width = 0, height = 0;
    std::string title;
};

// Waits up to `seconds` for a window with this title (any title when empty)
// to be mapped; with a process id, only that process's window (_NET_WM_PID)
// counts.
bool X11FindWindow(const std::string& title, double seconds, X11WindowInfo* info, long pid = 0);
// Refreshes position, size and title of a known window.
bool X11QueryWindow(unsigned long id, X11WindowInfo* info);
// Sends the window manager's close request (WM_DELETE_WINDOW).
bool X11SendCloseRequest(unsigned long id);
// Reads the window's pixels as 0xAARRGGBB values, top row first.
bool X11Capture(unsigned long id, int* width, int* height, std::vector<uint32_t>* pixels);
// Writes 0xAARRGGBB pixels (top row first) as a PNG.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels);
