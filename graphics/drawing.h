// The drawing API: free functions that keep the drawing state (matrix and
// matrix stack, colour, alpha, blend, scissor, font) in one graphics context
// and forward to the renderer. The matrix reaches the renderer lazily, at the
// first draw after it changed. Outside a frame (no render device) state is
// still kept but nothing is drawn.
#pragma once
#include "graphics/image.h"
#include "graphics/renderer.h"

// Degrees to radians, in single precision.
constexpr float D2R = 0.017453292f;

enum MatrixColumn { MATRIX_IX, MATRIX_IY, MATRIX_JX, MATRIX_JY, MATRIX_TX, MATRIX_TY, MATRIX_FLOATS };
constexpr int MATRIX_STACK_DEPTH = 32;
constexpr int MATRIX_STACK_FLOATS = MATRIX_STACK_DEPTH * MATRIX_FLOATS;
static_assert(MATRIX_STACK_FLOATS == 192, "matrix stack");

constexpr int DEFAULT_FONT_FRAMES = 96;
constexpr int DEFAULT_FONT_FIRST_CHAR = 32;
extern const char16_t* const DEFAULT_FONT_FILE;

class c_GraphicsContext {
public:
    c_Image* m_DefaultFont = nullptr;  // owned
    c_Image* m_Font = nullptr;
    int m_FirstChar = 0;
    int m_MatrixSp = 0;
    float m_Ix = 1, m_Iy = 0, m_Jx = 0, m_Jy = 1, m_Tx = 0, m_Ty = 0;
    int m_Transformed = 0;
    int m_MatrixDirty = 0;
    float m_Red = 0, m_Green = 0, m_Blue = 0;
    float m_Alpha = 0;
    int m_Blend = 0;
    float m_ScissorX = 0, m_ScissorY = 0, m_ScissorWidth = 0, m_ScissorHeight = 0;
    float m_MatrixStack[MATRIX_STACK_FLOATS] = {};

    c_GraphicsContext() = default;
    c_GraphicsContext(const c_GraphicsContext&) = delete;
    c_GraphicsContext& operator=(const c_GraphicsContext&) = delete;
    ~c_GraphicsContext();

    c_GraphicsContext* m_new() { return this; }
    // Gives the render device the current matrix if it has not had it yet.
    int p_Validate();
};

extern gxtkGraphics* bb_graphics_device;
extern gxtkGraphics* bb_graphics_renderDevice;
extern c_GraphicsContext* bb_graphics_context;

// Clears the devices and makes a fresh context (part of bbInit).
void bb_graphics_InitGlobals();

int bb_graphics_SetGraphicsDevice(gxtkGraphics* device);
int bb_graphics_BeginRender();
int bb_graphics_EndRender();
int bb_graphics_DeviceWidth();
int bb_graphics_DeviceHeight();

int bb_graphics_SetMatrix(float ix, float iy, float jx, float jy, float tx, float ty);
int bb_graphics_SetMatrix2(const float* matrix, int length);
int bb_graphics_Transform(float a, float b, float c, float d, float tx, float ty);
int bb_graphics_Transform2(const float* matrix, int length);
int bb_graphics_Translate(float x, float y);
int bb_graphics_Rotate(float angle);
int bb_graphics_Scale(float x, float y);
// A push beyond 32 matrices or a pop of an empty stack is ignored; both
// report whether they happened.
bool bb_graphics_PushMatrix();
bool bb_graphics_PopMatrix();

int bb_graphics_SetColor(float red, float green, float blue);
int bb_graphics_SetAlpha(float alpha);
int bb_graphics_SetBlend(int blend);
int bb_graphics_SetScissor(float x, float y, float width, float height);
int bb_graphics_Cls(float red, float green, float blue);

int bb_graphics_DrawRect(float x, float y, float width, float height);
int bb_graphics_DrawLine(float x1, float y1, float x2, float y2);
int bb_graphics_DrawEllipse(float x, float y, float xRadius, float yRadius);
int bb_graphics_DrawImage(c_Image* image, float x, float y, int frame);
int bb_graphics_DrawImage2(c_Image* image, float x, float y, float rotation, float scaleX, float scaleY, int frame);
// Groups of (x, y, u, v), u and v in surface pixels from (sourceX, sourceY).
int bb_graphics_DrawPoly2(const float* xyuv, int length, gxtkSurface* surface, int sourceX, int sourceY);
// Pitch 0 lays rows out `width` values apart.
int bb_graphics_ReadPixels(int* pixels, int length, int x, int y, int width, int height, int offset, int pitch);
int bb_graphics_SetFont(c_Image* font, int firstChar);
