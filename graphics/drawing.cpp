/*
 * Keeps the drawing state in one context and turns drawing calls into calls on the render device.
 * Colour, alpha, blend and scissor are passed on at once when a frame is open, while a matrix
 * change only sets a dirty flag that p_Validate settles before the next draw. A frame runs from
 * bb_graphics_BeginRender, which makes the set device the render device and resets the state, to
 * bb_graphics_EndRender, which takes it away again. bb_graphics_InitGlobals has to run before the
 * state functions, as they use the context without testing it.
 */
#include "graphics/drawing.h"

#include <cmath>

gxtkGraphics* bb_graphics_device = nullptr;
// Null outside a frame; the drawing functions test it to decide whether there is anything to draw
// on.
gxtkGraphics* bb_graphics_renderDevice = nullptr;
c_GraphicsContext* bb_graphics_context = nullptr;

const char16_t* const DEFAULT_FONT_FILE = u"vorp_font.png";

namespace {
constexpr float WHITE = 255.0f;
constexpr float OPAQUE = 1.0f;

c_GraphicsContext& Context() { return *bb_graphics_context; }

// Compares exactly, so a matrix that rounding has left a hair away from identity, as after turning
// there and back, still counts as transformed.
bool IsIdentity(const c_GraphicsContext& c) {
    return c.m_Ix == 1 && c.m_Iy == 0 && c.m_Jx == 0 && c.m_Jy == 1 && c.m_Tx == 0 && c.m_Ty == 0;
}

// Draws one frame of an image with its top-left corner at (x, y).
void DrawFrame(c_Image* image, int frame, float x, float y) {
    if (!image->m_Surface) return;
    // The surface is drawn whole here and the frame number is not looked at.
    if (image->m_Flags & IMAGE_WHOLE_SURFACE) {
        bb_graphics_renderDevice->DrawSurface(image->m_Surface, x, y);
        return;
    }
    const c_Frame* f = image->p_Frame(frame);
    // A frame number outside the image draws nothing.
    if (!f) return;
    bb_graphics_renderDevice->DrawSurface2(image->m_Surface, x, y, f->m_X, f->m_Y, image->m_Width, image->m_Height);
}
}  // namespace

// Deletes only the built-in font. m_Font may point to that same image or to one a caller owns, so
// it must not be deleted here.
c_GraphicsContext::~c_GraphicsContext() { delete m_DefaultFont; }

int c_GraphicsContext::p_Validate() {
    // Without a render device the flag stays set, so the matrix is still handed over once there is
    // one.
    if (m_MatrixDirty && bb_graphics_renderDevice) {
        bb_graphics_renderDevice->SetMatrix(m_Ix, m_Iy, m_Jx, m_Jy, m_Tx, m_Ty);
        m_MatrixDirty = 0;
    }
    return 0;
}

void bb_graphics_InitGlobals() {
    bb_graphics_device = nullptr;
    bb_graphics_renderDevice = nullptr;
    // The old context takes its built-in font with it, so pointers to that font are dead after
    // this call.
    delete bb_graphics_context;
    bb_graphics_context = new c_GraphicsContext();
    c_Image::m_DefaultFlags = 0;
}

int bb_graphics_SetGraphicsDevice(gxtkGraphics* device) {
    bb_graphics_device = device;
    return 0;
}

// Every frame starts white, opaque, alpha-blended, untransformed and
// unclipped, whatever the previous frame left.
int bb_graphics_BeginRender() {
    // Has to come first: the setters below reach the renderer only through
    // bb_graphics_renderDevice.
    bb_graphics_renderDevice = bb_graphics_device;
    // Drops matrices the previous frame pushed and did not pop; otherwise they would use up the
    // stack frame by frame.
    Context().m_MatrixSp = 0;
    bb_graphics_SetMatrix(1, 0, 0, 1, 0, 0);
    bb_graphics_SetColor(WHITE, WHITE, WHITE);
    bb_graphics_SetAlpha(OPAQUE);
    bb_graphics_SetBlend(BLEND_ALPHA);
    bb_graphics_SetScissor(0, 0, float(bb_graphics_DeviceWidth()), float(bb_graphics_DeviceHeight()));
    return 0;
}

int bb_graphics_EndRender() {
    bb_graphics_renderDevice = nullptr;
    return 0;
}

// Gives 0 without a device, so callers that divide by the size must check it.
int bb_graphics_DeviceWidth() { return bb_graphics_device ? bb_graphics_device->Width() : 0; }
int bb_graphics_DeviceHeight() { return bb_graphics_device ? bb_graphics_device->Height() : 0; }

int bb_graphics_SetMatrix(float ix, float iy, float jx, float jy, float tx, float ty) {
    c_GraphicsContext& c = Context();
    c.m_Ix = ix;
    c.m_Iy = iy;
    c.m_Jx = jx;
    c.m_Jy = jy;
    c.m_Tx = tx;
    c.m_Ty = ty;
    c.m_Transformed = IsIdentity(c) ? 0 : 1;
    c.m_MatrixDirty = 1;
    return 0;
}

// A null or short array leaves the current matrix as it was.
int bb_graphics_SetMatrix2(const float* m, int length) {
    if (!m || length < MATRIX_FLOATS) return 0;
    return bb_graphics_SetMatrix(m[MATRIX_IX], m[MATRIX_IY], m[MATRIX_JX], m[MATRIX_JY], m[MATRIX_TX],
                                 m[MATRIX_TY]);
}

// Multiplies on the inner side: the given matrix acts on coordinates before
// the current one does.
int bb_graphics_Transform(float a, float b, float c, float d, float tx, float ty) {
    c_GraphicsContext& g = Context();
    // All six results go into locals first, because bb_graphics_SetMatrix overwrites the values
    // they are computed from. With a current scale of 2 and offset 10, a translation by 3 gives
    // the offset 3 * 2 + 10 = 16.
    float ix = a * g.m_Ix + b * g.m_Jx, iy = a * g.m_Iy + b * g.m_Jy;
    float jx = c * g.m_Ix + d * g.m_Jx, jy = c * g.m_Iy + d * g.m_Jy;
    float x = tx * g.m_Ix + ty * g.m_Jx + g.m_Tx, y = tx * g.m_Iy + ty * g.m_Jy + g.m_Ty;
    return bb_graphics_SetMatrix(ix, iy, jx, jy, x, y);
}

int bb_graphics_Transform2(const float* m, int length) {
    if (!m || length < MATRIX_FLOATS) return 0;
    return bb_graphics_Transform(m[MATRIX_IX], m[MATRIX_IY], m[MATRIX_JX], m[MATRIX_JY], m[MATRIX_TX],
                                 m[MATRIX_TY]);
}

int bb_graphics_Translate(float x, float y) { return bb_graphics_Transform(1, 0, 0, 1, x, y); }

// A positive angle turns drawing counter-clockwise on the screen.
int bb_graphics_Rotate(float angle) {
    float theta = angle * D2R;
    float c = float(std::cos(double(theta))), s = float(std::sin(double(theta)));
    // At 90 degrees c is about 0 and s is 1, so the point (1, 0) goes to (0, -1), which is upwards
    // as y grows down the screen.
    return bb_graphics_Transform(c, -s, s, c, 0, 0);
}

int bb_graphics_Scale(float x, float y) { return bb_graphics_Transform(x, 0, 0, y, 0, 0); }

bool bb_graphics_PushMatrix() {
    c_GraphicsContext& c = Context();
    // The position counts floats, six per matrix. The 32nd push starts at 186 and leaves 192,
    // where the next one is refused.
    if (c.m_MatrixSp < 0 || c.m_MatrixSp > MATRIX_STACK_FLOATS - MATRIX_FLOATS) return false;
    float* slot = &c.m_MatrixStack[c.m_MatrixSp];
    slot[MATRIX_IX] = c.m_Ix;
    slot[MATRIX_IY] = c.m_Iy;
    slot[MATRIX_JX] = c.m_Jx;
    slot[MATRIX_JY] = c.m_Jy;
    slot[MATRIX_TX] = c.m_Tx;
    slot[MATRIX_TY] = c.m_Ty;
    c.m_MatrixSp += MATRIX_FLOATS;
    return true;
}

bool bb_graphics_PopMatrix() {
    c_GraphicsContext& c = Context();
    if (c.m_MatrixSp < MATRIX_FLOATS || c.m_MatrixSp > MATRIX_STACK_FLOATS) return false;
    c.m_MatrixSp -= MATRIX_FLOATS;
    // Goes through the setter so that the matrix is marked dirty and the renderer gets the
    // restored one at the next draw.
    bb_graphics_SetMatrix2(&c.m_MatrixStack[c.m_MatrixSp], MATRIX_FLOATS);
    return true;
}

// A colour set between frames is kept only until bb_graphics_BeginRender resets it to white.
int bb_graphics_SetColor(float red, float green, float blue) {
    c_GraphicsContext& c = Context();
    c.m_Red = red;
    c.m_Green = green;
    c.m_Blue = blue;
    if (bb_graphics_renderDevice) bb_graphics_renderDevice->SetColor(red, green, blue);
    return 0;
}

int bb_graphics_SetAlpha(float alpha) {
    Context().m_Alpha = alpha;
    if (bb_graphics_renderDevice) bb_graphics_renderDevice->SetAlpha(alpha);
    return 0;
}

int bb_graphics_SetBlend(int blend) {
    Context().m_Blend = blend;
    if (bb_graphics_renderDevice) bb_graphics_renderDevice->SetBlend(blend);
    return 0;
}

int bb_graphics_SetScissor(float x, float y, float width, float height) {
    c_GraphicsContext& c = Context();
    c.m_ScissorX = x;
    c.m_ScissorY = y;
    c.m_ScissorWidth = width;
    c.m_ScissorHeight = height;
    // The context keeps the exact values; the renderer gets them with the fraction cut off.
    if (bb_graphics_renderDevice) bb_graphics_renderDevice->SetScissor(int(x), int(y), int(width), int(height));
    return 0;
}

int bb_graphics_Cls(float red, float green, float blue) {
    if (bb_graphics_renderDevice) bb_graphics_renderDevice->Cls(red, green, blue);
    return 0;
}

int bb_graphics_DrawRect(float x, float y, float width, float height) {
    if (!bb_graphics_renderDevice) return 0;
    Context().p_Validate();
    bb_graphics_renderDevice->DrawRect(x, y, width, height);
    return 0;
}

int bb_graphics_DrawLine(float x1, float y1, float x2, float y2) {
    if (!bb_graphics_renderDevice) return 0;
    Context().p_Validate();
    bb_graphics_renderDevice->DrawLine(x1, y1, x2, y2);
    return 0;
}

// Centre and radii.
int bb_graphics_DrawEllipse(float x, float y, float xRadius, float yRadius) {
    if (!bb_graphics_renderDevice) return 0;
    Context().p_Validate();
    // The renderer takes a corner and a size: centre (50, 40) with radii 10 and 5 becomes (40,
    // 35), 20 wide and 10 high.
    bb_graphics_renderDevice->DrawOval(x - xRadius, y - yRadius, xRadius * 2, yRadius * 2);
    return 0;
}

// The image's handle lands on (x, y).
int bb_graphics_DrawImage(c_Image* image, float x, float y, int frame) {
    if (!bb_graphics_renderDevice || !image) return 0;
    Context().p_Validate();
    // A handle of 16 drawn at x = 100 puts the left edge at 84, before the current matrix applies.
    DrawFrame(image, frame, x - image->m_HandleX, y - image->m_HandleY);
    return 0;
}

// The handle lands on (x, y); rotation and scale turn and stretch the image
// about it. With a full matrix stack the image is not drawn, so that the
// caller's saved matrices stay intact.
int bb_graphics_DrawImage2(c_Image* image, float x, float y, float rotation, float scaleX, float scaleY, int frame) {
    if (!bb_graphics_renderDevice || !image) return 0;
    if (!bb_graphics_PushMatrix()) return 0;
    // The last transform acts first on the image: the handle moves to the origin, then come scale,
    // rotation and the move to (x, y). With handle 16, scale 2, no rotation and x = 100, the left
    // edge goes 0, -16, -32, 68. Another order would turn or stretch the image about the wrong
    // point.
    bb_graphics_Transform(1, 0, 0, 1, x, y);
    bb_graphics_Rotate(rotation);
    bb_graphics_Transform(scaleX, 0, 0, scaleY, 0, 0);
    bb_graphics_Transform(1, 0, 0, 1, -image->m_HandleX, -image->m_HandleY);
    Context().p_Validate();
    DrawFrame(image, frame, 0, 0);
    // Needed after each successful push, or the caller would go on drawing with this image's
    // matrix.
    bb_graphics_PopMatrix();
    return 0;
}

int bb_graphics_DrawPoly2(const float* xyuv, int length, gxtkSurface* surface, int sourceX, int sourceY) {
    if (!bb_graphics_renderDevice) return 0;
    Context().p_Validate();
    bb_graphics_renderDevice->DrawPoly2(xyuv, length, surface, sourceX, sourceY);
    return 0;
}

int bb_graphics_ReadPixels(int* pixels, int length, int x, int y, int width, int height, int offset, int pitch) {
    if (!bb_graphics_renderDevice) return 0;
    bb_graphics_renderDevice->ReadPixels(pixels, length, x, y, width, height, offset, pitch ? pitch : width);
    return 0;
}

// No font means the built-in one, loaded at first need; when its file is
// missing there is no font at all.
int bb_graphics_SetFont(c_Image* font, int firstChar) {
    c_GraphicsContext& c = Context();
    if (!font) {
        // Nothing records a failed load, so each later call without a font tries the file again.
        if (!c.m_DefaultFont) {
            c.m_DefaultFont = bb_graphics_LoadImage(DEFAULT_FONT_FILE, DEFAULT_FONT_FRAMES, IMAGE_XPADDING);
        }
        if (!c.m_DefaultFont) {
            c.m_Font = nullptr;
            c.m_FirstChar = DEFAULT_FONT_FIRST_CHAR;
            return 0;
        }
        font = c.m_DefaultFont;
        // Replaces the caller's value, since the built-in font has its own layout: 96 frames from
        // character 32 on, which reaches 127.
        firstChar = DEFAULT_FONT_FIRST_CHAR;
    }
    // The context does not own a font passed in; the caller must keep it alive while it is set.
    c.m_Font = font;
    c.m_FirstChar = firstChar;
    return 0;
}
