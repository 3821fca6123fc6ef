// Small pictures that several families share (items, badges, title art),
// drawn around a centre with a size in base units.
#pragma once
#include <cairo.h>

#include "tools/pictures/style.h"

// A round bomb; fuse runs from 0 (burnt down) to 1 (fresh); heat 0..1
// reddens the shell just before it blows.
void DrawBomb(cairo_t* cr, double cx, double cy, double r, double fuse, double heat);
void DrawSpark(cairo_t* cr, double cx, double cy, double r);
void DrawFlameIcon(cairo_t* cr, double cx, double cy, double h);
void DrawBolt(cairo_t* cr, double cx, double cy, double h, Rgb fill);
void DrawCoin(cairo_t* cr, double cx, double cy, double r);
void DrawShieldIcon(cairo_t* cr, double cx, double cy, double h, Rgb fill);
// A sheet ghost; wave 0..1 shifts its hem.
void DrawGhost(cairo_t* cr, double cx, double cy, double h, double wave, double alpha);
void DrawStarIcon(cairo_t* cr, double cx, double cy, double r, Rgb fill);
void DrawHeart(cairo_t* cr, double cx, double cy, double r, Rgb fill);
void DrawCrown(cairo_t* cr, double cx, double cy, double w, Rgb fill);
void DrawClock(cairo_t* cr, double cx, double cy, double r);
// A plus sign's outline: arms reaching `arm` from the centre, `half` thick on each side.
void PlusPath(cairo_t* cr, double cx, double cy, double arm, double half);
void DrawPlus(cairo_t* cr, double cx, double cy, double r, Rgb fill);
void DrawTrophy(cairo_t* cr, double cx, double cy, double h);
