// The credits: a television test card whose cells fly together as the box
// opens, with the credit lines scrolling through its middle.
#include <cmath>

#include "game/frontend/frontend.h"
#include "graphics/drawing.h"

namespace {

constexpr float GRID_DIVISIONS = 12;
constexpr float SCROLL_SPEED = 0.3f, SCROLL_FAST = 1.5f, LINE_SPACING = 16;
constexpr int FIRST_LINE = -3, LAST_LINE = 4;
// Credit text is nearly centred on its anchor, a little to the right and
// below (alignments just short of ALIGN_CENTRE and ALIGN_MIDDLE).
constexpr float CREDIT_ALIGN = 0.8f;
const int CLOSE_ACTIONS[] = {ACT_BUTTON6, ACT_BUTTON1, ACT_BUTTON2};

// NaN (from a ramp over no cells) becomes 0, like anything below 0.
float Clamp255(float v) { return v > 255 ? 255 : v > 0 ? v : 0; }

// A colour ramp along the border: span / (cells - 2) per cell, truncated.
// A window so narrow or wide that no cell lies between the corners has no
// ramp.
float Ramp(float span, int cells, int k) {
    return cells > 2 ? std::trunc(span / float(cells - 2) * float(k)) : 0;
}

// The grid's geometry for this tick.
struct Grid {
    float c, ox, oy, q;
    int nx, ny;
};

Grid MakeGrid(float slide) {
    Grid g;
    const float w = bb_Fuzebrix_jscrw, h = bb_Fuzebrix_jscrh;
    g.c = (w > h ? w : h) / GRID_DIVISIONS;
    g.nx = int(w / g.c);
    g.ny = int(h / g.c);
    g.ox = w / 2 - float(g.nx) * g.c / 2;
    g.oy = h / 2 - float(g.ny) * g.c / 2;
    g.q = slide < 20 ? g.c * slide / 20 : g.c;
    return g;
}

// Distance of a cell from the centre, used to fling the cells apart.
int Spread(int i, int n) {
    int d = i - n / 2;
    if (d < 1) d -= 1;
    return d;
}

}  // namespace

void c_MyApp::p_CreditBox() {
    const float s = float(m_CreditsSlide);
    p_ResetDraw();
    p_CreditGrid(s);
    p_CreditLines(s);
    p_CreditCorners(s);
    p_ResetDraw();
    if (m_PtrDown && m_PtrLock == LOCK_FREE) {
        m_PtrLock = LOCK_TAKEN;
        m_CreditsOpen = 0;
        p_PlaySFX(SFX_MOVE, 1.0f);
    } else if (m_KeyLock == LOCK_FREE) {
        for (int action : CLOSE_ACTIONS) {
            if (p_AnyHeld(action)) {
                m_KeyLock = LOCK_TAKEN;
                m_CreditsOpen = 0;
                p_PlaySFX(SFX_MOVE, 1.0f);
                break;
            }
        }
    }
}

void c_MyApp::p_CreditGrid(float s) {
    const float z = BOX_SLIDE_IN - s, alpha = s / BOX_SLIDE_IN;
    const Grid g = MakeGrid(s);
    const float q = g.q;
    for (int i = 0; i <= g.nx; ++i) {
        for (int j = 0; j <= g.ny; ++j) {
            const int di = Spread(i, g.nx), dj = Spread(j, g.ny);
            const float x = z * float(di * std::abs(di)) + float(i) * g.c + g.ox - q / 2;
            const float y = z * float(dj * std::abs(dj)) + float(j) * g.c + g.oy - q / 2;
            const bool left = i == 0, right = i == g.nx, topRow = j == 0, bottom = j == g.ny;
            const bool border = left || right || topRow || bottom;
            const float base = border ? 0 : 255;
            p_SetCol(base, base, base, alpha);
            p_Rect(x, y, q + 1, q + 1);
            if (!border) {
                p_SetCol(128, 128, 128, alpha);
                if (j == g.ny - 1 && i == g.nx - 3) {
                    p_Rect(x + 2, y + 2, q + 4, q - 4);
                } else if (j == g.ny - 1 && i > 3 && i < g.nx - 2) {
                    p_Rect(x - 6, y + 2, q + 24, q - 4);
                } else {
                    p_Rect(x + 2, y + 2, q - 4, q - 4);
                }
                continue;
            }
            if ((left || right) && (topRow || bottom)) continue;  // corners stay black
            // The top row runs green, yellow, red and the sides fade: 512 - a
            // and 512 - b come from the unclamped ramps.
            const float a = Ramp(512, g.nx, i - 1), b = Ramp(512, g.ny, j - 1);
            const float grey = Clamp255(Ramp(255, g.nx, i - 1));
            if (topRow) {
                p_SetCol(Clamp255(a), Clamp255(512 - a), 0, alpha);
            } else if (left) {
                p_SetCol(0, Clamp255(512 - b), Clamp255(b), alpha);
            } else if (right) {
                p_SetCol(Clamp255(512 - b), 0, Clamp255(b), alpha);
            } else {
                p_SetCol(grey, grey, grey, alpha);
            }
            const float dx = left || right ? 0 : 8, dw = left || right ? 0 : 16;
            const float dy = topRow || bottom ? 0 : 8, dh = topRow || bottom ? 0 : 16;
            p_Rect(x + dx, y + dy, q - dw, q - dh);
        }
    }
    p_ResetDraw();
    p_Alpha(alpha);
    p_DrawImg(IMG_TESTCARD, bb_Fuzebrix_jscrw / 2, bb_Fuzebrix_jscrh / 2 - 24 * z, 0);
}

void c_MyApp::p_CreditLines(float s) {
    const float z = BOX_SLIDE_IN - s;
    m_CreditScroll -= SCROLL_SPEED;
    if (p_AnyHeld(ACT_DOWN) || p_AnyHeld(ACT_UP)) m_CreditScroll -= SCROLL_FAST;
    if (m_CreditScroll < -LINE_SPACING) {
        m_CreditScroll += LINE_SPACING;
        ++m_CreditLine;
    }
    const int shown = CREDIT_LINES - 1;  // the closing "End" is never shown
    p_ResetDraw();
    for (int r = FIRST_LINE; r <= LAST_LINE; ++r) {
        int index = (r + m_CreditLine) % shown;
        if (index < 0) index += shown;
        const float offset = LINE_SPACING * float(r) + m_CreditScroll;
        float a = 1 - (std::fabs(offset / 40) - 0.3f);
        a = a < 0 ? 0 : a > 1 ? 1 : a;
        p_Alpha(a);
        p_Text(bb_Fuzebrix_jscrw / 2 + 24, bb_Fuzebrix_jscrh / 2 - 24 * z + offset, bb_Fuzebrix_CreditText[index],
               CREDIT_ALIGN, CREDIT_ALIGN);
    }
}

void c_MyApp::p_CreditCorners(float s) {
    const float z = BOX_SLIDE_IN - s, alpha = s / BOX_SLIDE_IN;
    const Grid g = MakeGrid(s);
    p_ResetDraw();
    p_Alpha(alpha);
    p_SetSize(0.4f);
    p_DrawImg(IMG_LOGO, bb_Fuzebrix_jscrw / 2, 4 * z + float(g.ny - 1) * g.c + g.oy, 0);
    p_SetSize(1);

    struct Corner {
        float col, row, pushX, pushY;
    } corners[4] = {
        {1.5f, 1.5f, -6, -3},
        {float(g.nx) - 1.5f, 1.5f, 6, -3},
        {1.5f, float(g.ny) - 1.5f, -6, 3},
        {float(g.nx) - 1.5f, float(g.ny) - 1.5f, 6, 3},
    };
    const String lines[2][3] = {
        {bbStringFromInt(bb_graphics_DeviceWidth()), bbStringFromInt(bb_graphics_DeviceHeight()),
         bbStringFromInt(m_UpdateFpsAvg)},
        {bbStringFromInt(int(std::floor(bb_Fuzebrix_jscrw))), bbStringFromInt(int(std::floor(bb_Fuzebrix_jscrh))),
         bbStringFromInt(m_RenderFpsAvg)},
    };
    for (int k = 0; k < 4; ++k) {
        const Corner& c = corners[k];
        const float x = g.ox + c.col * g.c + c.pushX * z, y = g.oy + c.row * g.c + c.pushY * z;
        p_SetCol(255, 255, 255, alpha);
        p_Oval(x, y, g.q / 2, g.q / 2);
        p_SetCol(128, 128, 128, alpha);
        p_Oval(x, y, (g.q - 3) / 2, (g.q - 3) / 2);
        p_SetCol(255, 255, 255, alpha);
        if (k < 2) {
            for (int l = 0; l < 3; ++l) p_Text(x, y + LINE_SPACING * float(l - 1), lines[k][l], CREDIT_ALIGN, CREDIT_ALIGN);
        } else if (k == 2) {
            p_DrawImg(IMG_BUTTONS, x, y, BUTTON_CREDITS);
        } else {
            p_SetSize(0.3f);
            p_DrawImg(IMG_MAKER_LOGO, x, y, 0);
            p_SetSize(1);
        }
    }
}
