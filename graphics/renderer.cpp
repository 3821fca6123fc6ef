#include "graphics/renderer.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "graphics/gl_context.h"
#include "graphics/surface.h"

namespace {
constexpr float FULL_TURN = 6.2831855f;
constexpr float OPAQUE_ALPHA_BYTE = 255.0f;
constexpr float COLOUR_MAX = 255.0f;
// Corner order of a quad and the two triangles drawn from it.
constexpr uint16_t QUAD_CORNERS[QUAD_INDICES] = {0, 1, 2, 0, 2, 3};
enum ColourByte { COLOUR_R, COLOUR_G, COLOUR_B, COLOUR_A, COLOUR_BYTES };
// An opaque rectangle smaller than this share of the window hides too little
// of the batch before it to be worth drawing that batch in bands around it.
constexpr int HIDING_SHARE_OF_WINDOW = 4;
}  // namespace

gxtkGraphics* gxtkGraphics::s_Active = nullptr;
bool gxtkGraphics::s_Shortcuts = true;
bool gxtkGraphics::s_FramesMayBeKept = true;

gxtkGraphics::gxtkGraphics() {
    RefreshSize();
    for (int q = 0; q < MAX_BATCH_QUADS; ++q) {
        for (int i = 0; i < QUAD_INDICES; ++i) {
            m_QuadIndices[q * QUAD_INDICES + i] = uint16_t(q * QUAD_VERTICES + QUAD_CORNERS[i]);
        }
    }
    s_Active = this;
}

gxtkGraphics::~gxtkGraphics() {
    if (s_Active == this) s_Active = nullptr;
}

void gxtkGraphics::RefreshSize() {
    m_Width = m_Height = 0;
    if (Platform* platform = bbPlatform()) platform->GetWindowSize(&m_Width, &m_Height);
}

int gxtkGraphics::Width() { return m_Width; }
int gxtkGraphics::Height() { return m_Height; }

// Sets up the fixed-function pipeline for one frame: one unit per pixel with
// the origin at the top left, client arrays pointing into the batch, and
// alpha blending of premultiplied colour. Pending vertices are dropped.
int gxtkGraphics::BeginRender() {
    RefreshSize();
    if (gxtkHasGLContext()) {
        glViewport(0, 0, m_Width, m_Height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, m_Width, m_Height, 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glVertexPointer(2, GL_FLOAT, VERTEX_STRIDE, &m_Vertices[0].x);
        glTexCoordPointer(2, GL_FLOAT, VERTEX_STRIDE, &m_Vertices[0].u);
        glColorPointer(4, GL_UNSIGNED_BYTE, VERTEX_STRIDE, &m_Vertices[0].colour);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_TEXTURE_2D);
    }
    m_Blend = BLEND_ALPHA;
    m_PrimCount = 0;
    return RENDER_MODE_NORMAL;
}

void gxtkGraphics::EndRender() {
    Flush();
    if (Platform* platform = bbPlatform()) platform->SwapBuffers();
}

void gxtkGraphics::DiscardGraphics() {}

void gxtkGraphics::Cls(float red, float green, float blue) {
    m_PrimCount = 0;
    if (!gxtkHasGLContext()) return;
    glClearColor(red / COLOUR_MAX, green / COLOUR_MAX, blue / COLOUR_MAX, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Packs the colour premultiplied by alpha, byte by byte in memory order.
void gxtkGraphics::PackColor() {
    uint8_t bytes[COLOUR_BYTES];
    bytes[COLOUR_R] = uint8_t(int(m_Red * m_Alpha));
    bytes[COLOUR_G] = uint8_t(int(m_Green * m_Alpha));
    bytes[COLOUR_B] = uint8_t(int(m_Blue * m_Alpha));
    bytes[COLOUR_A] = uint8_t(int(m_Alpha * OPAQUE_ALPHA_BYTE));
    std::memcpy(&m_Color, bytes, sizeof m_Color);
}

void gxtkGraphics::SetAlpha(float alpha) {
    m_Alpha = alpha;
    PackColor();
}

void gxtkGraphics::SetColor(float red, float green, float blue) {
    m_Red = red;
    m_Green = green;
    m_Blue = blue;
    PackColor();
}

void gxtkGraphics::SetBlend(int blend) {
    Flush();
    m_Blend = blend;
    if (!gxtkHasGLContext()) return;
    if (blend == BLEND_ADDITIVE) {
        glBlendFunc(GL_ONE, GL_ONE);
    } else {
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

// Window pixels with y counted from the top; the whole window turns the
// scissor test off.
void gxtkGraphics::SetScissor(int x, int y, int width, int height) {
    Flush();
    m_Scissoring = !(x == 0 && y == 0 && width == Width() && height == Height());
    if (!gxtkHasGLContext()) return;
    if (!m_Scissoring) {
        glDisable(GL_SCISSOR_TEST);
    } else {
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, Height() - y - height, width, height);
    }
}

void gxtkGraphics::SetMatrix(float ix, float iy, float jx, float jy, float tx, float ty) {
    m_Ix = ix;
    m_Iy = iy;
    m_Jx = jx;
    m_Jy = jy;
    m_Tx = tx;
    m_Ty = ty;
    m_Transformed = !(ix == 1 && iy == 0 && jx == 0 && jy == 1 && tx == 0 && ty == 0);
}

namespace {
uint8_t AlphaByte(uint32_t colour) {
    uint8_t bytes[COLOUR_BYTES];
    std::memcpy(bytes, &colour, sizeof bytes);
    return bytes[COLOUR_A];
}
}  // namespace

gxtkVertex* gxtkGraphics::Reserve(int kind, gxtkSurface* surface, int count) {
    const bool opaque = (!surface || surface->m_Opaque) && AlphaByte(m_Color) == OPAQUE_ALPHA_BYTE;
    if (kind == m_PrimType && surface == m_PrimSurface && m_PrimCount + count <= MAX_BATCH_VERTICES) {
        gxtkVertex* first = &m_Vertices[m_PrimCount];
        m_PrimCount += count;
        m_PrimOpaque = m_PrimOpaque && opaque;
        return first;
    }
    if (m_PrimCount > 0) Flush();
    m_PrimType = kind;
    m_PrimSurface = surface;
    m_PrimCount = count;
    m_PrimOpaque = opaque;
    return &m_Vertices[0];
}

void gxtkGraphics::Put(gxtkVertex* v, float x, float y) {
    if (m_Transformed) {
        v->x = x * m_Ix + y * m_Jx + m_Tx;
        v->y = x * m_Iy + y * m_Jy + m_Ty;
    } else {
        v->x = x;
        v->y = y;
    }
    v->colour = m_Color;
}

void gxtkGraphics::PutTextured(gxtkVertex* v, float x, float y, float u, float w) {
    Put(v, x, y);
    v->u = u;
    v->v = w;
}

void gxtkGraphics::PutQuad(gxtkSurface* surface, float x, float y, float width, float height, float u0, float v0,
                           float u1, float v1) {
    gxtkVertex* v = Reserve(PRIM_QUADS, surface, QUAD_VERTICES);
    float x1 = x + width, y1 = y + height;
    if (!surface) {
        Put(v, x, y);
        Put(v + 1, x1, y);
        Put(v + 2, x1, y1);
        Put(v + 3, x, y1);
        return;
    }
    PutTextured(v, x, y, u0, v0);
    PutTextured(v + 1, x1, y, u1, v0);
    PutTextured(v + 2, x1, y1, u1, v1);
    PutTextured(v + 3, x, y1, u0, v1);
}

void gxtkGraphics::DrawPoint(float x, float y) { Put(Reserve(PRIM_POINTS, nullptr, 1), x, y); }

void gxtkGraphics::DrawLine(float x1, float y1, float x2, float y2) {
    gxtkVertex* v = Reserve(PRIM_LINES, nullptr, 2);
    Put(v, x1, y1);
    Put(v + 1, x2, y2);
}

// An opaque, alpha-blended, unclipped rectangle over the whole window: it
// hides everything drawn before it in the frame.
bool gxtkGraphics::CoversWindowOpaquely(float x, float y, float width, float height) const {
    return s_Shortcuts && !m_Transformed && !m_Scissoring && m_Blend == BLEND_ALPHA &&
           AlphaByte(m_Color) == OPAQUE_ALPHA_BYTE && x <= 0 && y <= 0 && x + width >= float(m_Width) &&
           y + height >= float(m_Height);
}

// The window cleared to the current colour, exactly the bytes the rectangle
// would have drawn; what is pending is hidden by it and dropped.
void gxtkGraphics::ClearToColor() {
    m_PrimCount = 0;
    ++m_ClearedRects;
    if (!gxtkHasGLContext()) return;
    uint8_t bytes[COLOUR_BYTES];
    std::memcpy(bytes, &m_Color, sizeof bytes);
    glClearColor(bytes[COLOUR_R] / COLOUR_MAX, bytes[COLOUR_G] / COLOUR_MAX, bytes[COLOUR_B] / COLOUR_MAX, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

// A large opaque, alpha-blended, untransformed and unclipped rectangle that
// ends the pending batch: every pixel whose centre lies inside it is drawn
// over with its colour, so the batch need not draw there. `hidden` gets those
// pixels, shrunk to whole pixels surely inside.
bool gxtkGraphics::HidesPendingBatch(float x, float y, float width, float height, PixelRect* hidden) const {
    if (!s_Shortcuts || m_PrimCount == 0 || m_Transformed || m_Scissoring || m_Blend != BLEND_ALPHA) return false;
    if (AlphaByte(m_Color) != OPAQUE_ALPHA_BYTE) return false;
    if (m_PrimType == PRIM_QUADS && !m_PrimSurface) return false;  // the rectangle joins this batch
    hidden->x0 = int(std::fmax(0.0f, std::ceil(x)));
    hidden->y0 = int(std::fmax(0.0f, std::ceil(y)));
    hidden->x1 = int(std::fmin(float(m_Width), std::floor(x + width)));
    hidden->y1 = int(std::fmin(float(m_Height), std::floor(y + height)));
    const long long area = (long long)(hidden->x1 - hidden->x0) * (hidden->y1 - hidden->y0);
    return hidden->x1 > hidden->x0 && hidden->y1 > hidden->y0 &&
           area * HIDING_SHARE_OF_WINDOW >= (long long)m_Width * m_Height;
}

void gxtkGraphics::DrawRect(float x, float y, float width, float height) {
    if (CoversWindowOpaquely(x, y, width, height)) {
        ClearToColor();
        return;
    }
    PixelRect hidden;
    if (HidesPendingBatch(x, y, width, height, &hidden)) FlushAround(&hidden);
    PutQuad(nullptr, x, y, width, height, 0, 0, 0, 0);
}

// Segments from the on-screen size of the radii: at least 12, at most one
// full batch, otherwise a multiple of 4. Compared as a float first, so that a
// huge or broken size cannot overflow the conversion.
int gxtkGraphics::OvalSegments(float estimate) {
    if (!(estimate < OVAL_MAX_SEGMENTS + 1)) return OVAL_MAX_SEGMENTS;
    int d = int(estimate);
    if (d < OVAL_MIN_SEGMENTS) return OVAL_MIN_SEGMENTS;
    return d & OVAL_SEGMENT_STEP_MASK;
}

// The ellipse inscribed in the rectangle, as one filled polygon starting at
// its rightmost point and running counter-clockwise on screen.
void gxtkGraphics::DrawOval(float x, float y, float width, float height) {
    float xr = width * 0.5f, yr = height * 0.5f;
    float estimate;
    if (m_Transformed) {
        estimate = std::trunc(std::sqrt((xr * m_Ix) * (xr * m_Ix) + (xr * m_Iy) * (xr * m_Iy)) +
                              std::sqrt((yr * m_Jx) * (yr * m_Jx) + (yr * m_Jy) * (yr * m_Jy)));
    } else {
        estimate = std::fabs(std::trunc(xr)) + std::fabs(std::trunc(yr));
    }
    int segments = OvalSegments(estimate);
    gxtkVertex* v = Reserve(segments, nullptr, segments);
    float cx = x + xr, cy = y + yr;
    for (int i = 0; i < segments; ++i) {
        float theta = float(i) * FULL_TURN / float(segments);
        Put(v + i, cx + xr * float(std::cos(double(theta))), cy - yr * float(std::sin(double(theta))));
    }
}

void gxtkGraphics::DrawPoly(const float* xy, int length) {
    int n = length / 2;
    if (!xy || n < 1 || n > MAX_BATCH_VERTICES) return;
    gxtkVertex* v = Reserve(n, nullptr, n);
    for (int i = 0; i < n; ++i) Put(v + i, xy[2 * i], xy[2 * i + 1]);
}

void gxtkGraphics::DrawPoly2(const float* xyuv, int length, gxtkSurface* surface, int sourceX, int sourceY) {
    int n = length / 4;
    if (!xyuv || !surface || n < 1 || n > MAX_BATCH_VERTICES) return;
    gxtkVertex* v = Reserve(n, surface, n);
    for (int i = 0; i < n; ++i) {
        const float* p = xyuv + 4 * i;
        PutTextured(v + i, p[0], p[1], (sourceX + p[2]) * surface->m_UScale, (sourceY + p[3]) * surface->m_VScale);
    }
}

void gxtkGraphics::DrawSurface(gxtkSurface* surface, float x, float y) {
    if (!surface) return;
    float w = float(surface->m_Width), h = float(surface->m_Height);
    PutQuad(surface, x, y, w, h, 0, 0, w * surface->m_UScale, h * surface->m_VScale);
}

void gxtkGraphics::DrawSurface2(gxtkSurface* surface, float x, float y, int sourceX, int sourceY,
                                int sourceWidth, int sourceHeight) {
    if (!surface) return;
    PutQuad(surface, x, y, float(sourceWidth), float(sourceHeight), sourceX * surface->m_UScale,
            sourceY * surface->m_VScale, (sourceX + sourceWidth) * surface->m_UScale,
            (sourceY + sourceHeight) * surface->m_VScale);
}

void gxtkGraphics::DrawArrays(unsigned mode, int first, int count) {
    ++m_DrawCalls;
    if (gxtkHasGLContext()) glDrawArrays(mode, first, count);
}

// Quads share the prebuilt index table: two triangles each.
void gxtkGraphics::DrawQuads(int count) {
    ++m_DrawCalls;
    if (gxtkHasGLContext()) {
        glDrawElements(GL_TRIANGLES, count / QUAD_VERTICES * QUAD_INDICES, GL_UNSIGNED_SHORT, m_QuadIndices);
    }
}

// One draw call per batch; polygons above four corners need one fan each.
void gxtkGraphics::DrawBatch() {
    switch (m_PrimType) {
    case PRIM_POINTS: DrawArrays(GL_POINTS, 0, m_PrimCount); break;
    case PRIM_LINES: DrawArrays(GL_LINES, 0, m_PrimCount); break;
    case PRIM_TRIANGLES: DrawArrays(GL_TRIANGLES, 0, m_PrimCount); break;
    case PRIM_QUADS: DrawQuads(m_PrimCount); break;
    default:
        for (int first = 0; first < m_PrimCount; first += m_PrimType) DrawArrays(GL_TRIANGLE_FAN, first, m_PrimType);
        break;
    }
}

void gxtkGraphics::Flush() { FlushAround(nullptr); }

bool gxtkGraphics::DrawsPixels() { return gxtkHasGLContext(); }

bool gxtkGraphics::KeepsFrames() {
    static int askedInSeq = NO_TEXTURE_SEQ;
    static bool keeps = false;
    if (!s_FramesMayBeKept || !gxtkHasGLContext()) return false;
    if (askedInSeq != bbGraphicsSeq()) {
        askedInSeq = bbGraphicsSeq();
        const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        keeps = renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe"));
    }
    return keeps;
}

// Kind and texture stay, so the next primitive of the same kind and texture
// starts the next batch without another flush. Around a hidden rectangle the
// batch is drawn once per band beside it (above, below, left, right), each
// under a scissor: every pixel outside gets the same fragments in the same
// order as from one draw.
void gxtkGraphics::FlushAround(const PixelRect* hidden) {
    if (m_PrimCount == 0) return;
    bool gl = gxtkHasGLContext();
    if (m_PrimSurface && gl) {
        glEnable(GL_TEXTURE_2D);
        m_PrimSurface->Bind();
    }
    const bool unblended = s_Shortcuts && m_PrimOpaque && m_Blend == BLEND_ALPHA && gl;
    if (unblended) glDisable(GL_BLEND);
    if (!hidden) {
        DrawBatch();
    } else {
        ++m_BatchesDrawnAround;
        const PixelRect& h = *hidden;
        const PixelRect bands[] = {
            {0, 0, m_Width, h.y0}, {0, h.y1, m_Width, m_Height}, {0, h.y0, h.x0, h.y1}, {h.x1, h.y0, m_Width, h.y1}};
        if (gl) glEnable(GL_SCISSOR_TEST);
        for (const PixelRect& b : bands) {
            if (b.x1 <= b.x0 || b.y1 <= b.y0) continue;
            if (gl) glScissor(b.x0, m_Height - b.y1, b.x1 - b.x0, b.y1 - b.y0);
            DrawBatch();
        }
        if (gl) glDisable(GL_SCISSOR_TEST);
    }
    if (m_PrimSurface && gl) glDisable(GL_TEXTURE_2D);
    if (unblended) glEnable(GL_BLEND);
    m_PrimCount = 0;
    ++m_Flushes;
}

// Pending vertices of a surface that is being discarded are drawn while its
// texture still exists; afterwards the batch no longer refers to it.
void gxtkGraphics::SurfaceDiscarded(gxtkSurface* surface) {
    gxtkGraphics* g = s_Active;
    if (!g || !surface || g->m_PrimSurface != surface) return;
    g->Flush();
    g->m_PrimSurface = nullptr;
    g->m_PrimType = PRIM_NONE;
}

std::string gxtkGraphics::debug() const {
    char buf[128];
    std::snprintf(buf, sizeof buf, "gxtkGraphics %dx%d batch=%d of kind %d", m_Width, m_Height, m_PrimCount,
                  m_PrimType);
    return buf;
}
