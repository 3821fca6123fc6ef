// Glyphs from the DejaVu fonts Debian ships, loaded from their files (not
// through font matching) so every machine renders the same outlines.
#pragma once
#include <cairo.h>

enum class FontFile { SansBold, SansMonoBold, SerifBold };

// A cairo face for the file; nullptr when the file is missing. Faces live
// for the whole run and may be used from several threads (cairo locks them).
cairo_font_face_t* DejaVu(FontFile file);

// Selects the face at a size (base units) with the hinting our art uses:
// grey antialiasing and full hinting, so small text snaps to pixels.
void UseFont(cairo_t* cr, FontFile file, double size, bool hinted = true);

// Adds text centred on (cx, cy) (ink box centre) to the current path.
void CentredTextPath(cairo_t* cr, const char* text, double cx, double cy);
