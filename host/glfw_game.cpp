/*
 * Runs the game in a window at a fixed update rate. After opening the window and starting the
 * game, each pass of Run polls events, suspends or resumes the game as the window loses or regains
 * focus, and then sleeps, waits for events, or runs the updates that are due and renders once.
 * _nextUpdate, on the platform's clock, is when the next update is due, and both SetUpdateRate and
 * Run move it.
 */
#include "host/glfw_game.h"

#include "host/app.h"
#include "host/frame_stats.h"
#include "host/keycodes.h"

BBGlfwGame* BBGlfwGame::_glfwGame = nullptr;
int bb_argc = 0;
char** bb_argv = nullptr;

namespace {
constexpr int MAX_UPDATES_PER_FRAME = 4;
constexpr int FIRST_WINDOW_WIDTH = 640;
constexpr int FIRST_WINDOW_HEIGHT = 480;
constexpr int COLOUR_BITS = 8;
constexpr double MS_PER_SECOND = 1000.0;
const char* const WINDOW_TITLE = "Fuzebrix";
}  // namespace

BBGlfwGame::BBGlfwGame() : _iconified(false), _nextUpdate(0), _updatePeriod(0) { _glfwGame = this; }

BBGlfwGame::~BBGlfwGame() {
    // A newer instance may have taken the pointer over, and destroying an older one must not clear
    // it.
    if (_glfwGame == this) _glfwGame = nullptr;
}

void BBGlfwGame::SetUpdateRate(int hertz) {
    BBGame::SetUpdateRate(hertz);
    if (_updateRate) {
        _updatePeriod = 1.0 / _updateRate;
        _nextUpdate = bbPlatform()->GetTime() + _updatePeriod;
    }
}

int BBGlfwGame::Millisecs() { return int(bbPlatform()->GetTime() * 1000.0); }

void BBGlfwGame::SetMouseVisible(bool visible) { bbPlatform()->SetMouseCursorVisible(visible); }

void BBGlfwGame::OpenUrl(const String& url) {
    std::string narrow = bbLowBytes(url);
    const char* argv[] = {"xdg-open", narrow.c_str(), nullptr};
    bbPlatform()->Spawn(argv);
}

BBGlfwVideoMode* BBGlfwGame::GetGlfwDesktopMode() {
    PlatformVideoMode m = bbPlatform()->GetDesktopMode();
    return new BBGlfwVideoMode(m.width, m.height, m.redBits, m.greenBits, m.blueBits);
}

std::vector<BBGlfwVideoMode> BBGlfwGame::GetGlfwVideoModes() {
    static PlatformVideoMode modes[PLATFORM_MAX_VIDEO_MODES];
    int n = bbPlatform()->GetVideoModes(modes, PLATFORM_MAX_VIDEO_MODES);
    std::vector<BBGlfwVideoMode> out;
    for (int i = 0; i < n; ++i) {
        out.emplace_back(modes[i].width, modes[i].height, modes[i].redBits, modes[i].greenBits, modes[i].blueBits);
    }
    return out;
}

void BBGlfwGame::SetGlfwWindow(int width, int height, int red, int green, int blue, int alpha, int depth,
                               int stencil, bool fullscreen) {
    Platform* p = bbPlatform();
    // Has to come before CloseWindow, because it asks the platform which keys are down in the old
    // window.
    HoldOverKeys();
    PlatformVideoMode desktop = p->GetDesktopMode();
    p->CloseWindow();
    p->OpenWindow(width, height, red, green, blue, alpha, depth, stencil, fullscreen);
    bbNewGraphicsContext();
    // Centres the window: 640x480 on a 1920x1080 desktop goes to (640, 300).
    if (!fullscreen) p->SetWindowPos((desktop.width - width) / 2, (desktop.height - height) / 2);
    p->SetWindowTitle(WINDOW_TITLE);  // full screen too: the task bar and window lists show it
    p->SetListener(this);
}

bool BBGlfwGame::OnWindowClose() {
    // A close request reaches the game as a tap of KEY_CLOSE; the release follows at once so that
    // the key does not stay down.
    KeyEvent(BBGameEvent::KeyDown, KEY_CLOSE);
    KeyEvent(BBGameEvent::KeyUp, KEY_CLOSE);
    return false;
}

// One update, timed for the frame statistics.
void BBGlfwGame::TimedUpdate() {
    bbFrameStats& stats = bbTheFrameStats();
    if (!stats.Enabled()) {
        UpdateGame();
        return;
    }
    Platform* p = bbPlatform();
    const double t0 = p->GetTime();
    UpdateGame();
    stats.Update((p->GetTime() - t0) * MS_PER_SECOND);
}

// One render and the buffer swap that presents it, timed likewise.
void BBGlfwGame::TimedRender() {
    bbFrameStats& stats = bbTheFrameStats();
    if (!stats.Enabled()) {
        RenderGame();
        return;
    }
    Platform* p = bbPlatform();
    const double t0 = p->GetTime();
    RenderGame();
    const double t1 = p->GetTime();
    stats.Render((t1 - t0) * MS_PER_SECOND);
    stats.Presented(t1);
}

void BBGlfwGame::Run() {
    Platform* p = bbPlatform();
    SetGlfwWindow(FIRST_WINDOW_WIDTH, FIRST_WINDOW_HEIGHT, COLOUR_BITS, COLOUR_BITS, COLOUR_BITS, 0, 0, 0, false);
    // Restarted here so that opening the window is not counted, though StartGame and the first
    // render are.
    if (bbTheFrameStats().Enabled()) bbTheFrameStats().Restart(p->GetTime());
    StartGame();
    TimedRender();
    for (;;) {
        bbTheFrameStats().RestartIfAsked(p->GetTime());
        p->PollEvents();
        if (!p->WindowOpen()) return;
        // Follows the poll so that a repeat or release just received is taken into account before
        // a hold is judged lapsed.
        ReleaseLapsedKeys();

        bool iconified = p->WindowIconified();
        if (iconified && !_suspended) {
            _iconified = true;
            SuspendGame();
        } else if (!iconified && p->WindowActive() && _suspended) {
            _iconified = false;
            ResumeGame();
            // The time spent suspended must not count as overdue, or the game would resume with a
            // burst of updates.
            _nextUpdate = p->GetTime();
        } else if (!iconified && !p->WindowActive() && !_suspended) {
            SuspendGame();
        }

        if (!_updateRate || _suspended) {
            // With no updates to run, the picture is redrawn once per wake-up, and not at all
            // while iconified.
            if (!_iconified) TimedRender();
            p->WaitEvents();
            continue;
        }

        double delay = _nextUpdate - p->GetTime();
        if (delay > 0) {
            p->Sleep(delay);
            continue;
        }

        bool caughtUp = false;
        for (int i = 0; i < MAX_UPDATES_PER_FRAME && !caughtUp; ++i) {
            // Advancing by whole periods rather than from the current time keeps the average rate
            // when a sleep overshoots. At 60 updates per second, a pass 40 ms late runs three
            // quick updates, leaving the next due in about 10 ms. The step comes before the update
            // so that a SetUpdateRate call within it sets the final due time.
            _nextUpdate += _updatePeriod;
            TimedUpdate();
            // The rate is read again because the update may have set it to 0.
            caughtUp = !_updateRate || _nextUpdate - p->GetTime() > 0;
        }
        TimedRender();
        // Too slow to keep up: drop the backlog rather than catch up.
        if (!caughtUp && _updateRate) _nextUpdate = p->GetTime();
    }
}

std::string BBGlfwGame::debug() const {
    char buf[160];
    std::snprintf(buf, sizeof buf, "BBGlfwGame _updateRate=%d _started=%d _suspended=%d _iconified=%d",
                  _updateRate, int(_started), int(_suspended), int(_iconified));
    return buf;
}
