// Bitmap text: proportional spacing with per-letter corrections, rotation
// and alignment about an anchor, and "\n" (backslash, n) line breaks.
#include <cmath>
#include <cstring>

#include "game/presentation/presentation.h"
#include "game/presentation/font_metrics.h"
#include "graphics/drawing.h"

namespace {

// Sine and cosine of an angle in degrees: single-precision radians, taken in
// double precision.
double SinDeg(float degrees) { return std::sin(double(degrees * D2R)); }
double CosDeg(float degrees) { return std::cos(double(degrees * D2R)); }

constexpr char16_t DRAWN_FIRST = 33;

}  // namespace

void c_MyApp::p_Text(float x, float y, const String& text, float alignX, float alignY) {
    if (m_DrawOff) return;
    const int font = m_FontSlot;
    const float advance = float(m_ImageInfo[font * IMAGE_INFO_STRIDE + II_CELL_W]);
    const float lineHeight = float(m_ImageInfo[font * IMAGE_INFO_STRIDE + II_CELL_H]);
    const TextTurn& turn = p_TextTurn(-m_DrawRot);
    const size_t n = text.size() + 1;  // with the leading space
    auto at = [&](size_t i) { return i == 0 ? u' ' : text[i - 1]; };

    float w = 0;
    for (size_t i = 0; i + 1 < n; ++i) w = std::trunc(w + (advance + float(FontAdvanceCorrection(at(i)))) * m_DrawSizeX);
    const float lh = lineHeight * m_DrawSizeY;
    const float x0 = float(x + turn.sinBack * w * alignX / 2 + turn.sin * lh * (alignY - 1) / 2);
    const float y0 = float(y - turn.cosBack * w * alignX / 2 - turn.cos * lh * (alignY - 1) / 2);

    float penX = x0, penY = y0;
    int line = 0;
    for (size_t i = 0; i < n;) {
        char16_t c = at(i);
        if (c == u'\\' && i + 1 < n && at(i + 1) == u'n') {
            i += 2;
            ++line;
            const float d = lineHeight * m_DrawSizeY * float(line);
            penX = float(x0 + turn.sinDown * d);
            penY = float(y0 - turn.cosDown * d);
            continue;
        }
        ++i;
        if (c >= DRAWN_FIRST && c <= FONT_LAST_CHAR) p_DrawImg(font, penX, penY, float(c - FONT_FIRST_CHAR));
        if (c == 0) continue;
        const float d = (advance + float(FontAdvanceCorrection(c))) * m_DrawSizeX;
        penX = float(penX + turn.sinAhead * d);
        penY = float(penY - turn.cosAhead * d);
    }
}

// The directions of a text turned by r degrees: back along the line, up,
// ahead along the line and down to the next line.
const c_MyApp::TextTurn& c_MyApp::p_TextTurn(float r) {
    TextTurn& t = m_TextTurn;
    if (t.valid && std::memcmp(&t.angle, &r, sizeof r) == 0) return t;
    t.valid = true;
    t.angle = r;
    t.sinBack = SinDeg(r - 90);
    t.cosBack = CosDeg(r - 90);
    t.sin = SinDeg(r);
    t.cos = CosDeg(r);
    t.sinAhead = SinDeg(90 + r);
    t.cosAhead = CosDeg(90 + r);
    t.sinDown = SinDeg(180 + r);
    t.cosDown = CosDeg(180 + r);
    return t;
}

String c_MyApp::p_rstr(int value, int width, const String& pad) {
    String s;
    const int copies = width > 0 ? width + 1 : 1;
    for (int i = 0; i < copies; ++i) s += pad;
    s += bbStringFromInt(value);
    if (width <= 0 || size_t(width) >= s.size()) return s;
    return s.substr(s.size() - size_t(width));
}

namespace {
constexpr int HISCORE_FIELD_WIDTH = 11;
}

String c_MyApp::p_rstr(int value, const String& pad) { return p_rstr(value, HISCORE_FIELD_WIDTH, pad); }
