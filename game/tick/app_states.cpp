// The game object's life: creation, start, suspend and resume, and the
// integer draw every screen uses.
#include "game/tick/tick.h"

#include <cmath>
#include <cstring>

#include "audio/sound_api.h"
#include "game/presentation/arena_layer.h"
#include "game/presentation/asset_prefetch.h"
#include "game/replay/replay.h"
#include "graphics/drawing.h"
#include "graphics/image.h"
#include "host/random.h"
#include "input/input_api.h"
#include "host/keycodes.h"

// Builds the game object with its arrays zeroed, sets up its first state in p_OnCreate and moves
// it in and out of suspension. Suspend and resume share one pause rule, so a player returns to a
// paused match, not a running one. The zeroed image and sound pointers also matter to the
// destructor, which deletes each entry whether or not it was loaded.
c_MyApp::c_MyApp() : m_Prefetch(new c_AssetPrefetch), m_ArenaLayer(new c_ArenaLayer) {
    std::memset(m_Opt, 0, sizeof m_Opt);
    std::memset(m_HiScores, 0, sizeof m_HiScores);
    std::memset(m_Badges, 0, sizeof m_Badges);
    std::memset(m_TouchDown, 0, sizeof m_TouchDown);
    std::memset(m_TouchX, 0, sizeof m_TouchX);
    std::memset(m_TouchY, 0, sizeof m_TouchY);
    std::memset(m_Pad, 0, sizeof m_Pad);
    ResetKeySets(m_KeySets);
    std::memset(m_DrawList, 0, sizeof m_DrawList);
    std::memset(m_Images, 0, sizeof m_Images);
    std::memset(m_ImageInfo, 0, sizeof m_ImageInfo);
    std::memset(m_Sounds, 0, sizeof m_Sounds);
    std::memset(m_ChannelMap, 0, sizeof m_ChannelMap);
    std::memset(m_Arena, 0, sizeof m_Arena);
    std::memset(m_Players, 0, sizeof m_Players);
    std::memset(m_Profiles, 0, sizeof m_Profiles);
    std::memset(m_Near, 0, sizeof m_Near);
    std::memset(m_AIView, 0, sizeof m_AIView);
    std::memset(m_Particles, 0, sizeof m_Particles);
}

c_MyApp::~c_MyApp() {
    delete m_Tape;
    // A reference to the array's entry, so that setting it to null clears the entry and not a
    // copy.
    for (c_Image*& image : m_Images) {
        delete image;
        image = nullptr;
    }
    for (c_Sound*& sound : m_Sounds) {
        delete sound;
        sound = nullptr;
    }
}

c_MyApp* c_MyApp::m_new() {
    c_App::m_new();
    return this;
}

int c_MyApp::p_Rand(int low, int high) {
    float r = float(low) + bb_random_Rnd() * (float(high) + 0.99f - float(low));
    return int(std::floor(r));
}

int c_MyApp::p_OnCreate() {
    m_Fullscreen = 0;
    m_AppState = APP_TITLE;
    bb_app_SetUpdateRate(TICKS_PER_SECOND);
    m_DeviceWidth = bb_graphics_DeviceWidth();
    m_DeviceHeight = bb_graphics_DeviceHeight();
    p_Reload();
    m_ScoreTable = 2;
    m_LogoSlide = -32;
    m_Paused = 0;
    m_PauseDir = -1;
    m_PausePanelY = -64;
    for (int i = 0; i <= PAD_LAST_PRESSABLE; ++i) m_Pad[i] = PAD_RELEASED;
    // The defaults and the zeroed scores go in before p_Load, so that they cannot overwrite what
    // it loads.
    p_DefaultOptions();
    for (int i = 0; i <= HISCORE_LIST; ++i) m_HiScores[i] = 0;
    p_Load();
    // Entry i starts as channel i; p_PlaySFX looks up its channel here.
    for (int i = 0; i < CHANNEL_MAP_SIZE; ++i) m_ChannelMap[i] = i;
    return 0;
}

namespace {

// The pause rule shared by suspend and resume: a match comes back paused
// with its menu already down.
void PauseMatchOnSuspend(c_MyApp* app) {
    // Tests by order, so each match state must have a value at or above APP_FIRST_MATCH_STATE and
    // the others a lower one.
    if (app->m_AppState >= APP_FIRST_MATCH_STATE) {
        app->m_Paused = 1;
        app->m_PauseDir = 1;
        // Half the screen height, so the menu is in place at once: 240 on a height of 480.
        app->m_PausePanelY = int(bb_Fuzebrix_jscrh * 0.5f);
    } else {
        app->m_Paused = 0;
        app->m_PauseDir = 0;
        app->m_PausePanelY = 0;
    }
}

}  // namespace

int c_MyApp::p_OnSuspend() {
    p_iCade(0);
    PauseMatchOnSuspend(this);
    bb_app_SetUpdateRate(SUSPENDED_TICKS_PER_SECOND);
    p_Save();
    return 0;
}

int c_MyApp::p_OnResume() {
    // Applied again on return, so the match is paused whatever its pause fields held by then.
    PauseMatchOnSuspend(this);
    bb_app_SetUpdateRate(TICKS_PER_SECOND);
    p_iCade(0);
    return 0;
}
