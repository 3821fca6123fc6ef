/*
 * Loads the DejaVu files through FreeType once per process and hands out shared cairo faces.
 * UseFont puts a face, size and rendering options on a context; CentredTextPath measures with
 * whatever font is set there, so the font must be chosen first.
 */
#include "tools/pictures/text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>
#include <string>

namespace {

constexpr const char* FONT_DIR = "/usr/share/fonts/truetype/dejavu/";
// Indexed by the value of FontFile, so both must keep the same order.
constexpr const char* FONT_NAMES[] = {"DejaVuSans-Bold.ttf", "DejaVuSansMono-Bold.ttf", "DejaVuSerif-Bold.ttf"};
constexpr int FONT_COUNT = sizeof FONT_NAMES / sizeof FONT_NAMES[0];

struct Faces {
    FT_Library library = nullptr;
    cairo_font_face_t* faces[FONT_COUNT] = {};
};

Faces& LoadedFaces() {
    static Faces faces;
    static std::once_flag once;
    std::call_once(once, [] {
        // A failure here leaves every face null, while one file that fails to open leaves only its
        // own entry null. call_once has then completed, so loading is not tried again.
        if (FT_Init_FreeType(&faces.library) != 0) return;
        for (int i = 0; i < FONT_COUNT; ++i) {
            FT_Face face = nullptr;
            const std::string path = std::string(FONT_DIR) + FONT_NAMES[i];
            if (FT_New_Face(faces.library, path.c_str(), 0, &face) != 0) continue;
            faces.faces[i] = cairo_ft_font_face_create_for_ft_face(face, 0);
        }
    });
    return faces;
}

}  // namespace

cairo_font_face_t* DejaVu(FontFile file) { return LoadedFaces().faces[int(file)]; }

void UseFont(cairo_t* cr, FontFile file, double size, bool hinted) {
    cairo_set_font_face(cr, DejaVu(file));
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, hinted ? CAIRO_HINT_STYLE_FULL : CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, hinted ? CAIRO_HINT_METRICS_ON : CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

void CentredTextPath(cairo_t* cr, const char* text, double cx, double cy) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    // Bearings run from the text origin to the ink. With cx 50, bearing 2 and width 20 the origin
    // is 38, so the ink spans 40 to 60.
    cairo_move_to(cr, cx - e.x_bearing - e.width / 2, cy - e.y_bearing - e.height / 2);
    cairo_text_path(cr, text);
}
