// Rendering: the virtual screen fitted to the window, and the draw list
// replayed through the drawing API at that scale.
//
// Writes that the next update reads, on purpose: the render is where the
// window is measured, so it sets the virtual screen size (bb_Fuzebrix_jscrw,
// bb_Fuzebrix_jscrh), the scale and fit mode, and on a changed window size
// the reload request (m_LoadStep = 1). The update after it lays out with
// that size, converts the pointer with that scale and runs the reload. (In
// the round, the drawn player position is the other such flow: the player
// pass writes it, the next tick's flame kill test reads it.)
#include "game/presentation/arena_layer.h"
#include "game/presentation/presentation.h"
#include "graphics/drawing.h"
#include "graphics/image.h"

namespace {
constexpr int MS_PER_SECOND = 1000;
constexpr int FPS_SMOOTHING = 10;  // running average over about ten frames
}  // namespace

int c_MyApp::p_OnRender() {
    int now = bb_app_Millisecs();
    if (now - m_LastRenderMs > 0) m_RenderFps = MS_PER_SECOND / (now - m_LastRenderMs);
    m_RenderFpsAvg = (m_RenderFpsAvg * (FPS_SMOOTHING - 1) + m_RenderFps) / FPS_SMOOTHING;
    m_LastRenderMs = bb_app_Millisecs();

    const int w = bb_graphics_DeviceWidth(), h = bb_graphics_DeviceHeight();
    if (w != m_DeviceWidth || h != m_DeviceHeight) {
        m_LoadStep = 1;
        m_DeviceWidth = w;
        m_DeviceHeight = h;
    }
    p_FitScreen(w, h);
    p_ReplayDrawList(w, h);
    return 0;
}

// One side of the virtual screen keeps its reference length inside the
// overscan margins; the other follows the window's shape.
void c_MyApp::p_FitScreen(int w, int h) {
    const float o = bb_Fuzebrix_overscan;
    const float sx = (float(w) - 2 * o) / bb_Fuzebrix_rawscrw;
    const float sy = (float(h) - 2 * o) / bb_Fuzebrix_rawscrh;
    float f;
    if (sy <= sx) {
        m_FitMode = FIT_WIDTH;
        f = float(w) / bb_Fuzebrix_rawscrw;
        m_ScaleX = m_ScaleY = sx;
    } else {
        m_FitMode = FIT_HEIGHT;
        f = float(h) / bb_Fuzebrix_rawscrh;
        m_ScaleX = m_ScaleY = sy;
    }
    bb_Fuzebrix_jscrw = float(w) / f;
    bb_Fuzebrix_jscrh = float(h) / f;
    m_Landscape = bb_Fuzebrix_jscrh <= bb_Fuzebrix_jscrw ? 1 : 0;
}

void c_MyApp::p_ReplayDrawList(int w, int h) {
    const float ox = bb_Fuzebrix_overscan;
    const float oy = w > 0 ? bb_Fuzebrix_overscan * float(h) / float(w) : 0;
    // Every record uses alpha blending; set once so the batches stay whole.
    bb_graphics_SetBlend(BLEND_ALPHA);
    // The backdrop, and the round's beginning may come from the kept texture.
    int p = p_ReplayArenaLayer(w, h, ox, oy);
    c_ArenaLayer* layer = p > 0 ? m_ArenaLayer.get() : nullptr;
    if (c_BatchOrder::s_Enabled && gxtkGraphics::s_Shortcuts && gxtkGraphics::DrawsPixels()) {
        m_ArenaLayer->m_Order.ReplayRest(*this, p, ox, oy, w, h, layer);
        if (layer) layer->NoteShown();
        return;
    }
    m_ArenaLayer->ForgetShown();
    for (; p + DRAW_STRIDE - 1 < m_DrawCount; p += DRAW_STRIDE) p_ReplayRecord(m_DrawList + p, ox, oy);
}

// The whole window in the backdrop's colour (a clear, to the renderer).
void c_MyApp::p_DrawBackdrop(int w, int h) {
    bb_graphics_SetColor(m_BgRed, m_BgGreen, m_BgBlue);
    bb_graphics_SetAlpha(m_BgAlpha);
    bb_graphics_DrawRect(-1, -1, float(w + 2), float(h + 2));
    bb_graphics_SetColor(255, 255, 255);
    bb_graphics_SetAlpha(1);
}

void c_MyApp::p_ReplayRecord(const float* r, float ox, float oy) {
    bb_graphics_SetAlpha(r[DR_ALPHA]);
    bb_graphics_SetColor(r[DR_RED], r[DR_GREEN], r[DR_BLUE]);
    const float x = r[DR_X] * m_ScaleX + ox, y = r[DR_Y] * m_ScaleY + oy;
    if (r[DR_KIND] == DRAW_RECT) {
        bb_graphics_DrawRect(x, y, r[DR_SX] * m_ScaleX, r[DR_SY] * m_ScaleY);
    } else if (r[DR_KIND] == DRAW_OVAL) {
        bb_graphics_DrawEllipse(x, y, r[DR_SX] * m_ScaleX, r[DR_SY] * m_ScaleY);
    } else if (r[DR_KIND] >= DRAW_FIRST_SLOT) {
        int slot = int(r[DR_KIND]);
        c_Image* image = slot < IMAGE_SLOTS ? m_Images[slot] : nullptr;
        if (image) {
            bb_graphics_DrawImage2(image, x, y, r[DR_ROT], r[DR_SX] * m_ScaleX * m_ImageScale,
                                   r[DR_SY] * m_ScaleY * m_ImageScale, int(r[DR_FRAME]));
        }
    }
}

void c_MyApp::p_FullscreenFlip() {
    PlatformVideoMode desktop = bbPlatform()->GetDesktopMode();
    m_Fullscreen = 1 - m_Fullscreen;
    if (m_Fullscreen) {
        bb_app_SetWindow(desktop.width, desktop.height, desktop.redBits, desktop.greenBits, desktop.blueBits, true);
    } else {
        bb_app_SetWindow(int(RAW_SCREEN_WIDTH), int(RAW_SCREEN_HEIGHT), desktop.redBits, desktop.greenBits,
                         desktop.blueBits, false);
    }
}
