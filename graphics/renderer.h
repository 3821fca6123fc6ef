// The batched 2D renderer on the OpenGL 1.1 fixed-function pipeline. Corners
// are transformed on the CPU and carry the premultiplied colour, so that a
// whole batch of one primitive kind and one texture goes to OpenGL in one
// draw call, and colour or matrix changes never end a batch.
#pragma once
#include <cstddef>
#include <cstdint>

#include "host/bbstring.h"
#include "host/error.h"

class gxtkSurface;

// One interleaved vertex, laid out exactly as OpenGL reads it.
struct gxtkVertex {
    float x, y;       // window pixels after transformation
    float u, v;       // texture coordinates (textured primitives only)
    uint32_t colour;  // premultiplied R, G, B, A bytes in memory order
};
constexpr int VERTEX_STRIDE = 20;
static_assert(sizeof(gxtkVertex) == VERTEX_STRIDE, "vertex stride");
static_assert(offsetof(gxtkVertex, u) == 8 && offsetof(gxtkVertex, colour) == 16, "vertex layout");

constexpr int MAX_BATCH_VERTICES = 1024;
constexpr int QUAD_VERTICES = 4;
constexpr int QUAD_INDICES = 6;  // two triangles
constexpr int MAX_BATCH_QUADS = MAX_BATCH_VERTICES / QUAD_VERTICES;
constexpr int QUAD_INDEX_COUNT = MAX_BATCH_QUADS * QUAD_INDICES;
static_assert(QUAD_INDEX_COUNT == 1536, "quad index table");

// Vertices per primitive of a batch; a kind above PRIM_QUADS is one convex
// polygon (a triangle fan) of that many vertices.
enum PrimKind { PRIM_NONE = 0, PRIM_POINTS = 1, PRIM_LINES = 2, PRIM_TRIANGLES = 3, PRIM_QUADS = 4 };

enum BlendMode { BLEND_ALPHA = 0, BLEND_ADDITIVE = 1 };

// What BeginRender asks of the host for this frame.
enum RenderMode { RENDER_MODE_NONE = 0, RENDER_MODE_NORMAL = 1, RENDER_MODE_LOADING = 2 };

// Ellipse segment counts.
constexpr int OVAL_MIN_SEGMENTS = 12;
constexpr int OVAL_MAX_SEGMENTS = MAX_BATCH_VERTICES;
constexpr int OVAL_SEGMENT_STEP_MASK = ~3;  // a multiple of 4 segments

// Decodes a picture file reached through the host's file access (pixels from
// stb_image, freed with free); none when the file cannot be read or decoded.
unsigned char* gxtkLoadImageData(const String& path, int* width, int* height, int* depth);

class gxtkGraphics : public bbObject {
public:
    gxtkGraphics();
    ~gxtkGraphics() override;

    virtual int Width();
    virtual int Height();
    virtual int BeginRender();
    virtual void EndRender();
    virtual void DiscardGraphics();

    // Surface creation and pixel transfer (surface.cpp, pixel_transfer.cpp).
    virtual gxtkSurface* LoadSurface(const String& path);
    virtual gxtkSurface* LoadSurface__UNSAFE__(gxtkSurface* surface, const String& path);
    virtual gxtkSurface* CreateSurface(int width, int height);
    // An opaque surface sampled at the nearest texel, without pixels of its
    // own: it receives copies of the window (CopyToSurface).
    gxtkSurface* CreateCopyTarget(int width, int height);
    // Copies a rectangle of the window, y counted from the top, into the
    // surface at (surfaceX, surfaceY), the window's bottom row first.
    void CopyToSurface(gxtkSurface* surface, int x, int y, int width, int height, int surfaceX, int surfaceY);
    // Window pixels, [x0, x1) by [y0, y1), y counted from the top.
    struct PixelRect {
        int x0, y0, x1, y1;
    };
    // OpenGL is there to draw into (not so on the headless platform).
    static bool DrawsPixels();
    // The window still holds the last frame's pixels when the next one
    // begins. So it is with the software renderers on X, which present a
    // frame by copying it out of the back buffer; a hardware driver may swap
    // buffers instead, so there this is false.
    static bool KeepsFrames();

    virtual void Cls(float red, float green, float blue);
    virtual void SetAlpha(float alpha);
    virtual void SetColor(float red, float green, float blue);
    virtual void SetBlend(int blend);
    virtual void SetScissor(int x, int y, int width, int height);
    virtual void SetMatrix(float ix, float iy, float jx, float jy, float tx, float ty);

    virtual void DrawPoint(float x, float y);
    virtual void DrawRect(float x, float y, float width, float height);
    virtual void DrawLine(float x1, float y1, float x2, float y2);
    virtual void DrawOval(float x, float y, float width, float height);
    // x0, y0, x1, y1, ...; `length` floats.
    virtual void DrawPoly(const float* xy, int length);
    // (x, y, u, v) groups with u, v in surface pixels from (sourceX, sourceY).
    virtual void DrawPoly2(const float* xyuv, int length, gxtkSurface* surface, int sourceX, int sourceY);
    virtual void DrawSurface(gxtkSurface* surface, float x, float y);
    virtual void DrawSurface2(gxtkSurface* surface, float x, float y, int sourceX, int sourceY, int sourceWidth,
                              int sourceHeight);

    // Window pixels into an int array of `length` values (0xAARRGGBB, top
    // row first) and int array values into an RGBA surface. A rectangle that
    // does not fit the array is ignored.
    virtual void ReadPixels(int* pixels, int length, int x, int y, int width, int height, int offset, int pitch);
    virtual void WritePixels2(gxtkSurface* surface, const int* pixels, int length, int x, int y, int width,
                              int height, int offset, int pitch);

    // Sends the pending batch to OpenGL.
    void Flush();

    // A surface going away must not stay the batch's texture.
    static void SurfaceDiscarded(gxtkSurface* surface);

    std::string debug() const override;

    // Draw calls issued by flushes and flushes that drew, since construction
    // or ResetCounters; counted also without an OpenGL context.
    long long m_DrawCalls = 0;
    long long m_Flushes = 0;
    void ResetCounters() { m_DrawCalls = m_Flushes = 0; }

    int m_Width = 0, m_Height = 0;
    uint32_t m_Color = 0;
    float m_Red = 0, m_Green = 0, m_Blue = 0, m_Alpha = 0;
    float m_Ix = 1, m_Iy = 0, m_Jx = 0, m_Jy = 1, m_Tx = 0, m_Ty = 0;
    bool m_Transformed = false;
    gxtkVertex m_Vertices[MAX_BATCH_VERTICES];
    uint16_t m_QuadIndices[QUAD_INDEX_COUNT];
    int m_PrimType = PRIM_NONE;
    int m_PrimCount = 0;
    gxtkSurface* m_PrimSurface = nullptr;
    // Every primitive of the batch is opaque (untextured, or of an opaque
    // surface) at full alpha: drawn without blending, which gives the same
    // pixels for less work.
    bool m_PrimOpaque = false;
    int m_Blend = BLEND_ALPHA;
    bool m_Scissoring = false;
    // Test hook: false draws every primitive blended and every rectangle as
    // a rectangle, so that tests can compare both ways pixel for pixel.
    static bool s_Shortcuts;
    // Test hook: false makes KeepsFrames false, as with a hardware driver.
    static bool s_FramesMayBeKept;
    // Opaque rectangles that covered the whole window, made a clear instead
    // (counted also without an OpenGL context).
    long long m_ClearedRects = 0;
    // Batches drawn only around the large opaque rectangle that came next
    // and hid their middle (counted also without an OpenGL context).
    long long m_BatchesDrawnAround = 0;
    // Window rectangles copied into surfaces.
    long long m_Copies = 0;

private:
    static gxtkGraphics* s_Active;  // the renderer surfaces report to

    void RefreshSize();
    void PackColor();
    // Room for `count` vertices of `kind` and `surface`; returns the first.
    gxtkVertex* Reserve(int kind, gxtkSurface* surface, int count);
    void Put(gxtkVertex* v, float x, float y);
    void PutTextured(gxtkVertex* v, float x, float y, float u, float w);
    void PutQuad(gxtkSurface* surface, float x, float y, float width, float height, float u0, float v0, float u1,
                 float v1);
    bool CoversWindowOpaquely(float x, float y, float width, float height) const;
    void ClearToColor();
    bool HidesPendingBatch(float x, float y, float width, float height, PixelRect* hidden) const;
    // Sends the pending batch, leaving out the pixels of `hidden` when given.
    void FlushAround(const PixelRect* hidden);
    void DrawBatch();
    void DrawArrays(unsigned mode, int first, int count);
    void DrawQuads(int count);
    static int OvalSegments(float estimate);
};
