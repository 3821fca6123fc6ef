// Immediate buttons: drawn and hit-tested in the same call, against the ten
// touch points the update keeps in virtual units.
#include "game/presentation/presentation.h"

namespace {
constexpr float TOUCH_MARGIN_BEFORE = 6;   // left and top
constexpr float TOUCH_MARGIN_AFTER = 12;   // right and bottom
}  // namespace

// Is the point strictly inside the image box of `slot` at the current size,
// centred on (x, y)?
static bool InImageBox(const c_MyApp* app, int slot, float x, float y, float px, float py) {
    const float halfW = app->m_ImageScale * float(app->m_ImageInfo[slot * IMAGE_INFO_STRIDE + II_CELL_W]) *
                        app->m_DrawSizeX * 0.5f;
    const float halfH = app->m_ImageScale * float(app->m_ImageInfo[slot * IMAGE_INFO_STRIDE + II_CELL_H]) *
                        app->m_DrawSizeY * 0.5f;
    return x - halfW < px && px < x + halfW && y - halfH < py && py < y + halfH;
}

bool c_MyApp::p_PointerOn(int slot, float x, float y) {
    if (m_PtrDown <= 0) return false;
    for (int i = 0; i < TOUCH_POINTS; ++i) {
        if (InImageBox(this, slot, x, y, float(m_TouchX[i]), float(m_TouchY[i]))) return true;
    }
    return false;
}

int c_MyApp::p_Button(int slot, float x, float y, int frame) {
    p_DrawImg(slot, x, y, float(frame));
    m_ButtonHit = p_PointerOn(slot, x, y) ? 1 : 0;
    return m_ButtonHit;
}

int c_MyApp::p_Button(float x, float y, int frame) { return p_Button(IMG_ICONS, x, y, frame); }

int c_MyApp::p_Button0(int slot, float x, float y, int frame) {
    p_DrawImg(slot, x, y, float(frame));
    return m_PtrDown > 0 && InImageBox(this, slot, x, y, float(m_TouchX[0]), float(m_TouchY[0])) ? 1 : 0;
}

int c_MyApp::p_Touch(float x, float y, float width, float height) {
    p_Rect(x, y, width, height);
    for (int i = 0; i < TOUCH_POINTS; ++i) {
        if (!m_TouchDown[i]) continue;
        const float px = float(m_TouchX[i]), py = float(m_TouchY[i]);
        if (x - TOUCH_MARGIN_BEFORE < px && px < x + width + TOUCH_MARGIN_AFTER && y - TOUCH_MARGIN_BEFORE < py &&
            py < y + height + TOUCH_MARGIN_AFTER) {
            return 1;
        }
    }
    return 0;
}

int c_MyApp::p_MouseIn_Centered(float cx, float cy, float width, float height) {
    for (int i = 0; i < TOUCH_POINTS; ++i) {
        if (!m_TouchDown[i]) continue;
        const float px = float(m_TouchX[i]), py = float(m_TouchY[i]);
        if (cx - width * 0.5f < px && px < cx + width * 0.5f && cy - height * 0.5f < py && py < cy + height * 0.5f) {
            return 1;
        }
    }
    return 0;
}
