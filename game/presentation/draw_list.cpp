// The deferred draw list: screens append image, rectangle and oval records
// during the update; p_OnRender replays them.
#include "game/presentation/presentation.h"

void c_MyApp::p_ResetDraw() {
    m_DrawSizeX = m_DrawSizeY = 1;
    m_DrawRot = 0;
    m_DrawRed = m_DrawGreen = m_DrawBlue = 255;
    m_DrawAlpha = 1;
}

// An sy at or below NOT_GIVEN copies sx, so one argument scales both axes evenly.
void c_MyApp::p_SetSize(float sx, float sy) {
    m_DrawSizeX = sx;
    m_DrawSizeY = sy > NOT_GIVEN ? sy : sx;
}

// Stored negated; p_Text negates it again to get its own angle back.
void c_MyApp::p_SetRot(float angle) { m_DrawRot = -angle; }

void c_MyApp::p_SetCol(float red, float green, float blue, float alpha) {
    m_DrawRed = red;
    m_DrawGreen = green;
    m_DrawBlue = blue;
    // Without a given alpha, the one set earlier survives the colour change.
    if (alpha > NOT_GIVEN) m_DrawAlpha = alpha;
}

void c_MyApp::p_Alpha(float alpha) { m_DrawAlpha = alpha; }

// Writes one record with the current rotation, colour and alpha; a full list
// drops it silently.
void c_MyApp::p_AppendRecord(float kind, float x, float y, float sx, float sy, float frame) {
    // Starts are multiples of 15: 37470 still passes and takes the 2499th record, 37485 is
    // refused.
    if (m_DrawOff || m_DrawCount > DRAW_LIST_LAST_START) return;
    float* r = m_DrawList + m_DrawCount;
    m_DrawCount += DRAW_STRIDE;
    r[DR_KIND] = kind;
    r[DR_X] = x;
    r[DR_Y] = y;
    r[DR_ROT] = m_DrawRot;
    r[DR_SX] = sx;
    r[DR_SY] = sy;
    r[DR_FRAME] = frame;
    r[DR_ALPHA] = m_DrawAlpha;
    r[DR_RED] = m_DrawRed;
    r[DR_GREEN] = m_DrawGreen;
    r[DR_BLUE] = m_DrawBlue;
}

void c_MyApp::p_DrawImg(int slot, float x, float y, float frame) {
    p_AppendRecord(float(slot), x, y, m_DrawSizeX, m_DrawSizeY, frame);
}

// Width and height take the scale fields, so p_SetSize has no effect here; the replay also ignores
// a rectangle's rotation.
void c_MyApp::p_Rect(float x, float y, float width, float height) { p_AppendRecord(DRAW_RECT, x, y, width, height, 0); }

void c_MyApp::p_Oval(float x, float y, float xRadius, float yRadius) {
    p_AppendRecord(DRAW_OVAL, x, y, xRadius, yRadius, 0);
}

void c_MyApp::p_CLS2D(float red, float green, float blue, float alpha) {
    // Red alone decides: without it the other three arguments are ignored and the backdrop stays.
    if (red > NOT_GIVEN) {
        m_BgRed = red;
        m_BgGreen = green;
        m_BgBlue = blue;
        m_BgAlpha = alpha;
    }
    p_ResetDraw();
    m_DrawCount = 0;
}

namespace {
constexpr float BACKGROUND_EASE = 0.03125f;  // 1/32 of the way per frame
constexpr float WATERMARK_SCALE = 3.0f;
constexpr float WATERMARK_ALPHA = 0.1f;
}  // namespace

// Each call shows the eased colour, then moves it towards the old target, and only then takes the
// new one. From 0 with target 0, red 160 shows 0, 0 again, then 5. A negative component keeps its
// target.
void c_MyApp::p_Clear(int red, int green, int blue) {
    m_BgRed = m_BgCurRed;
    m_BgGreen = m_BgCurGreen;
    m_BgBlue = m_BgCurBlue;
    m_BgAlpha = 1;
    m_BgCurRed -= (m_BgCurRed - m_BgTargetRed) * BACKGROUND_EASE;
    m_BgCurGreen -= (m_BgCurGreen - m_BgTargetGreen) * BACKGROUND_EASE;
    m_BgCurBlue -= (m_BgCurBlue - m_BgTargetBlue) * BACKGROUND_EASE;
    if (red >= 0) m_BgTargetRed = float(red);
    if (green >= 0) m_BgTargetGreen = float(green);
    if (blue >= 0) m_BgTargetBlue = float(blue);
    // Emptied before the watermark is appended, which makes it the first record, beneath all later
    // ones.
    m_DrawCount = 0;
    p_ResetDraw();
    p_SetSize(WATERMARK_SCALE);
    p_Alpha(WATERMARK_ALPHA);
    p_DrawImg(IMG_MENU, bb_Fuzebrix_jscrw * 0.5f, bb_Fuzebrix_jscrh * 0.5f, MENU_WATERMARK);
    // Keeps the watermark's size and faint alpha from leaking into the records that follow.
    p_ResetDraw();
}
